image {
  name panel
  x 0.55
  y 0.3
  width 0.9004
  height 0.8008
  texture1 settings_bg
  usealpha 1
  time 0.3
}
image {
  name track0
  x 0.6477
  y 0.5363
  width 0.7031
  height 0.0391
  texture1 hud_f
  usealpha 1
  time 0.3
}
image {
  name track1
  x 0.6477
  y 0.716
  width 0.7031
  height 0.0391
  texture1 hud_f
  usealpha 1
  time 0.3
}
button {
  name fullscreen
  x 0.6477
  y 0.8664
  width 0.0801
  height 0.0801
  texture1 empty
  texture2 button_select
  texture3 button_select
  with_bg 1
  usealpha 1
  time 0.3
}
image {
  name check
  x 0.6477
  y 0.8664
  width 0.0801
  height 0.0801
  texture1 check
  time 0.2
  usealpha 1
}
scroll {
  name scroll0
  x 0.6477
  y 0.5259
  width 0.7031
  height 0.06
  runner run0
}
scroll {
  name scroll1
  x 0.6477
  y 0.7055
  width 0.7031
  height 0.06
  runner run1
}
button {
  name run0
  x 0.6174
  y 0.5158
  width 0.0605
  height 0.0801
  texture1 runner
  texture2 runner
  texture3 runner
  usealpha 1
  time 0.3
}
button {
  name run1
  x 0.6174
  y 0.6955
  width 0.0605
  height 0.0801
  texture1 runner
  texture2 runner
  texture3 runner
  usealpha 1
  time 0.3
}
button {
  name back
  x 0.7697
  y 1.13
  width 0.4609
  height 0.1094
  texture1 back_up
  texture2 back_mark
  texture3 back_down
  usealpha 1
  time 0.3
}
