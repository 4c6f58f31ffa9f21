1 arrow5 0.034
<Three towers stand guard. Here they come! This counter shows the wave. Stop every raider that runs off with a present.>
