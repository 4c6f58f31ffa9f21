image {
  name picture
  x 0.35
  y 0.05
  width 1.3008
  height 0.75
  texture1 intro_pic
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
  text A_winter_night
  time 0.8
}
label {
  name text
  x 0.4
  y 0.95
  width 1.2
  height 0.042
  font f2
  text Snow_falls_on_Frostmarrow,_and_the_presents_for_the_whole_valley_are_piled_up_and_ready.|But_gremlins,_gnomes_and_a_grumpy_troll_have_come_down_from_the_hills_to_steal_them.|Build_snowball_towers,_and_help_the_elf_keep_every_present_safe!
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
