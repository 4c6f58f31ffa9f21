// Draws a PNG, a JPEG, a turned sprite, a picture that failed to load and a line
// of text in a real window, then writes the back buffer as a binary PPM.
// Usage: draw_check <fixture folder> <output.ppm> [seconds to stay up]
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/draw.h"
#include "engine/fonts.h"
#include "engine/registries.h"
#include "platform/clock.h"
#include "platform/gl_device.h"
#include "platform/window.h"

namespace {

constexpr int width = 1024, height = 768;

void draw_scene() {
  auto* dev = platform::current_device();
  dev->begin_scene();
  dev->clear(0xFF000000);
  draw_texture("red", rgba(), 0.1f, 0.1f, 0.4f, 0.3f);
  // Fully transparent, added: changes nothing, and the next quad is still
  // drawn with the state it asks for.
  dev->set_dest_blend(platform::dest_blend::one);
  draw_texture("green", rgba(255, 255, 255, 0), 0.1f, 0.1f, 0.2f, 0.3f);
  dev->set_dest_blend(platform::dest_blend::inv_src_alpha);
  draw_texture("green", rgba(), 0.6f, 0.1f, 0.4f, 0.3f);
  // Left half blue, right half yellow, turned 90 degrees about its centre.
  draw_sprite_rotated(1.3f, 0.2f, 1.5f, 0.3f, "arrow", 0.4f, 0.2f, 90);
  // Registered, but neither file exists: a plain rectangle in the vertex colour.
  draw_texture("missing", rgba(0, 0, 255), 0.1f, 1.1f, 0.3f, 0.2f);
  draw_text_wrapped("ft", "IL I", 0.1f, 0.8f, 1.8f, 0.1f, rgba(255, 0, 255));

  // Pictures taking turns keep their order: green over red, red again over green.
  draw_texture("red", rgba(), 1.1f, 0.7f, 0.3f, 0.3f);
  draw_texture("green", rgba(), 1.3f, 0.7f, 0.3f, 0.3f);
  draw_texture("red", rgba(), 1.45f, 0.75f, 0.1f, 0.1f);
  // Half-transparent green added to red, then blended normally over red; the
  // additive blend asked for and taken back before any quad changes nothing.
  draw_texture("red", rgba(), 1.1f, 1.1f, 0.6f, 0.2f);
  dev->set_dest_blend(platform::dest_blend::one);
  draw_texture("green", rgba(255, 255, 255, 128), 1.1f, 1.1f, 0.2f, 0.2f);
  dev->set_dest_blend(platform::dest_blend::inv_src_alpha);
  dev->set_dest_blend(platform::dest_blend::one);
  dev->set_dest_blend(platform::dest_blend::inv_src_alpha);
  draw_texture("green", rgba(255, 255, 255, 128), 1.5f, 1.1f, 0.2f, 0.2f);
  dev->end_scene();
}

bool write_ppm(const std::string& path) {
  std::vector<unsigned char> px(size_t(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, px.data());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  for (int y = height - 1; y >= 0; --y) std::fwrite(&px[size_t(y) * width * 3], 1, size_t(width) * 3, f);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: draw_check <fixtures> <out.ppm> [seconds]\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "\\";
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 0;

  auto& ws = platform::windows();
  if (!ws.create("draw_check", width, height, false)) return 3;
  ws.show();
  auto dev = platform::create_gl_device(ws);
  if (!dev) return 4;
  platform::set_current_device(dev.get());
  dev->setup_render_state();

  clear_registries();
  load_textures("red, green,arrow fonttex missing", folder.c_str());
  register_datafiles("fontfix", folder.c_str());
  add_font("ft", "fontfix");
  for (const char* n : {"red", "green", "arrow", "fonttex"}) {
    const texture* t = find_texture(n);
    if (!t || !t->handle) {
      std::fprintf(stderr, "texture %s did not load\n", n);
      return 5;
    }
  }

  draw_scene();
  if (!write_ppm(argv[2])) return 6;
  dev->present();

  // Stay up (redrawing) so a screenshot can be taken of the real window.
  const uint32_t end = platform::time_ms() + uint32_t(seconds) * 1000;
  while (platform::time_ms() < end) {
    platform::message m;
    while (ws.peek_message()) ws.get_message(m);
    draw_scene();
    dev->present();
    platform::sleep_ms(20);
  }

  clear_fonts();
  release_resources();
  platform::set_current_device(nullptr);
  dev.reset();
  ws.destroy();
  return 0;
}
