// As little as an engine can do: one file record, so the round trip measures the server.
#include <cstdio>

int main(int argc, char** argv) {
  std::printf("{\"type\":\"file\",\"wrote_output\":true,\"input\":\"%s\",\"marks\":[1,2,3]}\n",
              argc > 1 ? argv[1] : "");
  return 0;
}
