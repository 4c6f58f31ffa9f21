1 arrow2 0.036
<A raider dropped a present! Click it, and your elf will fetch it and bring it home.>
