2 arrow4 0.034
<The present is safe at home. Bring enough presents home to win the map: this counter shows how many.>
