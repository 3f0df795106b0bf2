#include <windows.h>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    SetProcessDPIAware();
    testing::InitGoogleMock(&argc, argv);
    // An access violation must end the run, not just one test.
    GTEST_FLAG_SET(catch_exceptions, false);
    return RUN_ALL_TESTS();
}
