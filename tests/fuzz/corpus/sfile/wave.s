wave { monsters 10 bosses 0 pause 2000 }
wave { monsters 14 bosses 1 pause 1800 }
wave { monsters - bosses . pause 1.2.3 }
