Plain snowball damage
Slows monsters down
Poisons monsters
Shocks monsters
Throws two snowballs
Throws three snowballs
Towers deal double damage
All monsters slow down
A snow storm hits monsters
A thief drops its present
-
Needs free snow all around
Sound cone: shakes them up
Noise burst: freezes nearby
Triple: three strong balls
Lightning: hits and shocks
Cold wind: slows a whole row
Double: two poison balls
Laser: fast and precise
Rocket: big splash damage
Single: icy heavy snowball
Final upgrade
Frostmarrow
Winter is coming
Keep the presents safe
Snow
Ice
Lantern
Present
Elf
