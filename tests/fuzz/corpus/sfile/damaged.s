b{ data t -1 5{ } data u 2 2 { 1 2 3 }junk k 99999999999 f 1e5 x 0x10
