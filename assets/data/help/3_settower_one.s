0 arrow2 0.034
<Now click the snowy road where the ghost turns white: a tower needs free snow on its spot and all around it. Raiders walk around towers, so build where they must pass.>
