1 arrow3 0.036
<The bonus is yours. Click its button here when things get tough.>
