// Stands in for the browser and the mail program in the About box tests: the shell starts it
// with a record file and the address; it appends the address to the file as one line.

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  std::FILE* record = std::fopen(argv[1], "ab");
  if (!record) return 1;
  std::fprintf(record, "%s\n", argv[2]);
  std::fclose(record);
  return 0;
}
