1 arrow1 0.034
<Every raider you stop pays you. Your money is shown here. Spend it on more towers!>
