image {
  name picture
  x 0.35
  y 0.05
  width 1.3008
  height 0.75
  texture1 story2_pic
  time 0.8
  usealpha 1
}
image {
  name textbg
  x 0.33
  y 0.83
  width 1.34
  height 0.42
  texture1 dialog
  time 0.8
  usealpha 1
}
label {
  name title
  x 0.4
  y 0.87
  width 1.2
  height 0.06
  font f0
  text The_old_mill
  time 0.8
}
label {
  name text
  x 0.4
  y 0.95
  width 1.2
  height 0.042
  font f2
  text The_mill_is_quiet_again.|From_the_mountain_comes_a_deep_grumble:_the_troll_himself_is_on_his_way.|Make_your_towers_as_strong_as_they_can_be!
  wait 0.3
  time 0.8
}
button {
  name continue
  x 1.2
  y 1.3
  width 0.4609
  height 0.1094
  texture1 continue_up
  texture2 continue_mark
  texture3 continue_down
  wait 1.0
  time 0.5
  usealpha 1
}
