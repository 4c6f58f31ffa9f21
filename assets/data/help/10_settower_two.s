1 arrow7 0.034
<Click one of your towers to select it. These buttons show its upgrades: each one gives the tower new powers.>
