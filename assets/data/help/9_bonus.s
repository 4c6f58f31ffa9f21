1 arrow2 0.036
<That raider left a bonus behind. Click it, and your elf will bring it home for you.>
