0 arrow2 0.036
<Now click a free snowy spot close to the road. Your elf will go there and build the tower.>
