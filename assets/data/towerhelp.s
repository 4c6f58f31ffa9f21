Price %d  Damage %d  Range %d
%s
%s
%s
%s