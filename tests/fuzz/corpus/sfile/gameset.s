gameset {
  money_start 250
  tower_price 40
  monster_create_pause 1.5
  bonus_time_TowerUp 10000
}
monster {
  name sled_small
  speed 0.08
  hp 30
}
tower {
  name snowball
  DATA levels 3 4{
    1 10 0.5 snowball_0
    2 18 0.45 snowball_1
    3 30 .4 snowball_2
  }
  range 0.35
}
