#pragma once
// Compares two pictures of RGBA rows pixel for pixel and names the first
// pixel that differs, for tests that prove a drawing change moved nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline ::testing::AssertionResult SamePixels( const std::vector<uint8_t> &before, const std::vector<uint8_t> &after,
	int width ) {
	if ( before.empty() || before.size() != after.size() ) {
		return ::testing::AssertionFailure() << "pictures of " << before.size() << " and " << after.size() << " bytes";
	}
	size_t differing = 0;
	size_t first = 0;
	for ( size_t i = 0; i < before.size(); i += 4 ) {
		if ( before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2] || before[i + 3] != after[i + 3] ) {
			if ( differing++ == 0 ) {
				first = i;
			}
		}
	}
	if ( differing == 0 ) {
		return ::testing::AssertionSuccess();
	}
	const size_t pixel = first / 4;
	return ::testing::AssertionFailure()
		<< differing << " pixels differ; the first at (" << pixel % static_cast<size_t>( width ) << ", "
		<< pixel / static_cast<size_t>( width ) << ") from the top-left: rgba " << int( before[first] ) << ","
		<< int( before[first + 1] ) << "," << int( before[first + 2] ) << "," << int( before[first + 3] ) << " became "
		<< int( after[first] ) << "," << int( after[first + 1] ) << "," << int( after[first + 2] ) << ","
		<< int( after[first + 3] );
}
