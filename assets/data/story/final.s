image {
  name picture
  x 0.35
  y 0.05
  width 1.3008
  height 0.75
  texture1 final_pic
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
  text Morning
  time 0.8
}
label {
  name text
  x 0.4
  y 0.95
  width 1.2
  height 0.042
  font f2
  text The_sun_rises_over_Frostmarrow.|Every_present_is_safe,_the_raiders_have_gone_home,_and_the_elf_can_finally_sleep.|Thank_you_for_guarding_the_winter!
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
