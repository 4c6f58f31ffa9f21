profile {
  width 100
  sound -3.5
}
