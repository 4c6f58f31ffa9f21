1 arrow2 0.036
<The first raider is here! Click a raider, and your towers will aim at it first.>
