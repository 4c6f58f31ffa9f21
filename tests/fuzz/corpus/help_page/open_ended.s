 
3
arrow8
0.05

<  Two
lines