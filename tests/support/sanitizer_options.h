#pragma once

// The address sanitizer's options of every test program (tests/support/test_main.cpp).
#define KELTH_ASAN_OPTIONS "detect_stack_use_after_return=1:strict_init_order=1:detect_leaks=1"
