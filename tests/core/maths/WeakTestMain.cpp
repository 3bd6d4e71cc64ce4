// Fallback entry point for the test binary. Weak, so a shared test main
// linked in from the support library takes precedence without a clash.
#include <gtest/gtest.h>

__attribute__((weak)) int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
