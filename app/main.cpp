// Placeholder entry point; start-up comes with the application module.
int main() { return 0; }
