#pragma once

#include <gtest/gtest.h>

#include "native/text/DWriteState.h"

namespace vantix::test {

// Keeps DirectWrite running for a whole suite: Wine reads all the system's fonts for each factory.
class DrawingTest : public testing::Test {
public:
    static void SetUpTestSuite() { state_ = DWriteState::join(); }
    static void TearDownTestSuite() { state_.reset(); }

private:
    static inline std::shared_ptr<const DWriteState> state_;
};

}  // namespace vantix::test
