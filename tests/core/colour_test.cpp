/*
 * Checks that colour_to_byte reads one byte from a packed colour or from a byte shifted into the
 * top eight bits, and alpha_fraction's ends.
 */
#include <gtest/gtest.h>

#include "core/colour.h"

namespace tivaro {
namespace {

TEST(Colour, BothEncodingsDrawTheSameByte)
{
    EXPECT_EQ(colour_to_byte(0xFFFFFFFFu), 255);
    EXPECT_EQ(colour_to_byte(255u << 24), 255);
    EXPECT_EQ(colour_to_byte(byte_to_colour(15)), 15);
    EXPECT_EQ(colour_to_byte(15u << 24), 15);
}

TEST(Colour, AlphaFraction)
{
    EXPECT_DOUBLE_EQ(alpha_fraction(0), 0.0);
    EXPECT_NEAR(alpha_fraction(255), 1.0, 1e-6);
}

}  // namespace
}  // namespace tivaro
