/*
 * Wraps std::optional, which owns the value; check IsSet before GetValue, since reading an unset
 * one is undefined behaviour.
 */
#pragma once

#include <optional>
#include <utility>

// The engine's optional value: set or unset, with the engine's accessor names.
template <typename OptionalType>
class TOptional
{
public:
	TOptional() = default;
	TOptional(const OptionalType& InValue) : Value(InValue) {}
	TOptional(OptionalType&& InValue) : Value(std::move(InValue)) {}

	bool IsSet() const { return Value.has_value(); }
	explicit operator bool() const { return IsSet(); }
	const OptionalType& GetValue() const { return *Value; }
	OptionalType& GetValue() { return *Value; }
	// Returns a reference, possibly to DefaultValue itself, so copy the result when the default is
	// a temporary.
	const OptionalType& Get(const OptionalType& DefaultValue) const { return IsSet() ? *Value : DefaultValue; }
	void Reset() { Value.reset(); }
	template <typename... ArgsType>
	void Emplace(ArgsType&&... Args)
	{
		Value.emplace(std::forward<ArgsType>(Args)...);
	}
	bool operator==(const TOptional& Other) const { return Value == Other.Value; }

private:
	std::optional<OptionalType> Value;
};
