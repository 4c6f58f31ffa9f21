1 arrow6 0.034
<The snowman is on your side. When he sleeps, click him: he wakes up and throws snowballs for a while, then he needs a rest.>
