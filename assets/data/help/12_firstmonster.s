1 no_arrow 0.034
<The first raider is here! Click a raider, and your towers will aim at it first.>
