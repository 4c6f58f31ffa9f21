button {
  name play
  texture menu_play
  x 0.800
  y -0.25
  text Play_the_game
}
label {
  name title
  text }
  font font_big
}
image { name bg texture menu_bg }
