2 arrow2 0.034
<Welcome to Frostmarrow! Gremlins, gnomes and trolls want to steal our presents. Build snowball towers along their road, and your elf will carry every dropped present back home.>
