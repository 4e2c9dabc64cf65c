// Placeholder until the stdio loop lands.
int main() { return 0; }
