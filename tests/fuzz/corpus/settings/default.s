profile {
  width 1024
  height 768
  fullscreen 1
  sound 1.000
  music 1.000
}
