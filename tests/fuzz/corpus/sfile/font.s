font {
  texture font_small
  size 16
  data glyphs 4 5{
    65 0 0 10 16
    66 10 0 9 16
    67 19 0 9 16
    32 28 0 5 16
  }
}
