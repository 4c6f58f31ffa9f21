1 arrow2 0.036
<Well done, the tower is ready! Build two more towers along the road before the raiders arrive.>
