// A child process for the tests. With arguments, it leaves its working folder and each of them,
// null-terminated, in "report" beside itself. Without any, it waits to be killed.
#include <windows.h>

#include <filesystem>
#include <fstream>

int wmain(int argc, wchar_t** argv) {
    if (argc == 1)
        Sleep(INFINITE);

    std::wstring report = std::filesystem::current_path().wstring() + L'\0';
    for (int index = 1; index < argc; ++index)
        report.append(argv[index]) += L'\0';

    const std::filesystem::path folder = std::filesystem::path(argv[0]).parent_path();
    std::ofstream(folder / "draft", std::ios::binary)
        .write(reinterpret_cast<const char*>(report.data()),
               static_cast<std::streamsize>(report.size() * sizeof(wchar_t)));
    std::filesystem::rename(folder / "draft", folder / "report");
    return 0;
}
