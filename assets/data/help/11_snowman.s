2 arrow8 0.034
<The last night! The raiders come for the great pile of presents. Keep at least one present in the pile until the last wave is over.>
