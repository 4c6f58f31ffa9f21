1 arrow2 0.036
<Well done, the tower is ready! Build two more on the road before the raiders arrive.>
