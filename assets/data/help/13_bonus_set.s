1 arrow3 0.034
<The bonus is yours. Click its button here when things get tough.>
