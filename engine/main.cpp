// Placeholder until the job lands.
#include <cstdio>
int main() {
  std::fputs("pallix-core: not built yet\n", stderr);
  return 2;
}
