1 no_arrow 0.034
<A raider dropped a present! Click it, and your elf will fetch it and bring it home.>
