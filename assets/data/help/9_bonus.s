1 no_arrow 0.034
<That raider left a bonus behind. Click it, and your elf will bring it home for you.>
