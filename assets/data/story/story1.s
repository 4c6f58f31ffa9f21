image {
  name picture
  x 0.35
  y 0.05
  width 1.3008
  height 0.75
  texture1 story1_pic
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
  text The_river_road
  time 0.8
}
label {
  name text
  x 0.4
  y 0.95
  width 1.2
  height 0.042
  font f2
  text The_gnomes_are_gone,_and_their_sleds_are_stuck_in_the_ice.|But_tracks_lead_up_to_the_old_mill.|Bigger_towers_will_be_needed_there.|At_the_mill_the_road_splits_around_a_frozen_lake,_and_raiders_take_the_way_with_fewer_towers:_guard_the_stretch_where_both_ways_meet.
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
