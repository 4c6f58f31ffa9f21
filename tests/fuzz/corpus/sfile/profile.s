profile {
  width 1024
  height 768
  fullscreen 0
  sound 1.000
  music 0.750
}
