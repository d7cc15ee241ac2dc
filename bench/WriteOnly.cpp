// The floor for a listing: makes the write calls that Quindle makes for the lines of a file, and does nothing else.

#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    struct stat status {};
    int file = argc == 2 ? ::open(argv[1], O_RDONLY) : -1;
    if (::fstat(file, &status) != 0)
        return 1;
    auto size = static_cast<size_t>(status.st_size);
    void* content = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file, 0);
    if (content == MAP_FAILED)
        return 1;

    std::string_view rest(static_cast<const char*>(content), size);
    for (size_t end = 0; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
        if (::write(STDOUT_FILENO, rest.data(), end) < 0 || ::write(STDOUT_FILENO, "\n", 1) < 0)
            return 1;
    }
}
