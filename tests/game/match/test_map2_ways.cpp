// Map 2 splits its road in two ways round a lake, and raiders take the way with
// fewer towers: a player who spends the start money on three towers along one
// half of the ring alone, wherever along it, still sees raiders come in reach
// and earns the first kills' money within the first two waves.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/match/match_setup.h"
#include "game/match/scripted_player.h"
#include "game/match/tutorial.h"

namespace {

using testing_support::scripted_player;

struct placement {
  std::string name;
  int side;
  std::vector<int> eighths;
};

void PrintTo(const placement& p, std::ostream* os) { *os << p.name; }

struct Map2Ways : testing_support::on_our_content<::testing::TestWithParam<placement>> {};

// The half of the ring a point lies on: the side of the line from the pile to
// the cave.
int half_of_the_ring(vec2 p) {
  const vec2 a = grid->cell_centre(pile_cells[2].x, pile_cells[2].y);
  const vec2 b = grid->cell_centre(exit_cells[2].x, exit_cells[2].y);
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0 ? 1 : -1;
}

// Three tower sites of one half, in the order of the half's sites from the pile
// to the exit: at the given eighths of the way along them.
std::vector<cell_xy> sites_at(int side, std::vector<int> eighths) {
  const vec2 a = grid->cell_centre(pile_cells[2].x, pile_cells[2].y);
  const vec2 b = grid->cell_centre(exit_cells[2].x, exit_cells[2].y);
  std::vector<std::pair<float, cell_xy>> along;
  for (int x = 1; x < grid_size - 1; ++x)
    for (int y = 1; y < grid_size - 1; ++y) {
      const vec2 p = grid->cell_centre(x, y);
      if (grid->can_build_at(p.x, p.y) && half_of_the_ring(p) == side)
        along.push_back({(p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y), {x, y}});
    }
  std::sort(along.begin(), along.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
  // At each eighth the nearest site in that order a tower may take beside the
  // ones before.
  std::vector<cell_xy> sites;
  auto fits = [&sites](cell_xy c) {
    return std::none_of(sites.begin(), sites.end(),
                        [c](cell_xy s) { return std::abs(s.x - c.x) < 3 && std::abs(s.y - c.y) < 3; });
  };
  const auto n = static_cast<std::ptrdiff_t>(along.size());
  for (int e : eighths) {
    const std::ptrdiff_t at = n * e / 8;
    for (std::ptrdiff_t k = 0; k < n; ++k) {
      const std::ptrdiff_t i = k % 2 ? at - (k + 1) / 2 : at + k / 2;
      if (i < 0 || i >= n || !fits(along[static_cast<std::size_t>(i)].second)) continue;
      sites.push_back(along[static_cast<std::size_t>(i)].second);
      break;
    }
  }
  return sites;
}

TEST_P(Map2Ways, ThreeTowersOnOneHalfAloneEarnMoneyInTheFirstTwoWaves) {
  const int side = GetParam().side;
  reset_help_seen();
  help_on = 0;
  start_map_game(2);
  disable_help();
  const std::vector<cell_xy> sites = sites_at(side, GetParam().eighths);
  ASSERT_EQ(sites.size(), 3u);
  scripted_player p(d, {3, {}, 0, sites});
  int32_t lowest = player_money;
  for (int step = 0; step < 6000 && wave_index < 2 && !p.ended(); ++step) {
    p.play(100);
    lowest = std::min(lowest, player_money);
  }
  ASSERT_EQ(tower_list.size(), 3u) << "the start money buys three";
  for (const tower* t : tower_list) EXPECT_EQ(half_of_the_ring({t->x, t->y}), side);
  EXPECT_GE(wave_index, 2) << "two waves have passed";
  EXPECT_GT(player_money, lowest) << "the towers earned money";
}

// Three towers spread along a half, and three side by side anywhere along it.
std::vector<placement> placements() {
  std::vector<placement> all;
  for (const int side : {1, -1}) {
    const std::string half = side > 0 ? "upper" : "lower";
    all.push_back({half + "_spread", side, {1, 4, 7}});
    for (int e = 0; e <= 5; ++e)
      all.push_back({half + "_side_by_side_from_eighth_" + std::to_string(e), side, {e, e + 1, e + 2}});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(OurMap, Map2Ways, ::testing::ValuesIn(placements()),
                         [](const ::testing::TestParamInfo<placement>& i) { return i.param.name; });

}  // namespace
