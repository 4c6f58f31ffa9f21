1 arrow0 0.034
<Well done, the tower is ready! Build two more on the road before the raiders arrive.>
