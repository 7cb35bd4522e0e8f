/*
 * Pairs a value-initialised result with an error text that starts empty.
 */
#pragma once
#include <string>

template <class T>
class OperationResult {
public:
    T Result{};
    std::string ErrorMessage;
};
