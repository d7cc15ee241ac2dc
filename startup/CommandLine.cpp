#include "startup/CommandLine.h"

#include "base/Failure.h"
#include "base/Numbers.h"

#include <algorithm>
#include <limits>

namespace Quindle {

namespace {

constexpr TextView option_prefix = u"--runtime:";
constexpr TextView setting_prefix = u"-D";

bool is_runtime_option(TextView argument)
{
    return argument.starts_with(option_prefix);
}

bool is_setting(TextView argument)
{
    return argument.starts_with(setting_prefix) && contains(argument, u'=');
}

std::optional<size_t> parse_size(TextView text)
{
    constexpr TextView units = u"kmg";
    size_t shift = 0;
    if (!text.empty() && contains(units, text.back())) {
        shift = 10 * (units.find(text.back()) + 1);
        text.remove_suffix(1);
    }

    auto number = parse_digits(text);
    if (!number || *number > std::numeric_limits<size_t>::max() >> shift)
        return std::nullopt;
    return *number << shift;
}

[[noreturn]] void refuse(Text argument)
{
    std::ranges::replace(argument, u'\n', u' ');
    throw MalformedRuntimeOption { concat(u"malformed runtime option '", argument,
        u"'; the options are --runtime:max-memory=SIZE[k|m|g] and --runtime:crash-handler=on|off") };
}

void apply_option(TextView argument, RuntimeOptions& options)
{
    auto [name, value] = split_at_first(argument.substr(option_prefix.size()), u'=');
    if (name == u"max-memory" && value && parse_size(*value))
        options.max_memory = *parse_size(*value);
    else if (name == u"crash-handler" && (value == u"on" || value == u"off"))
        options.crash_handler = value == u"on";
    else
        refuse(Text(argument));
}

}

RuntimeOptions take_runtime_options(std::vector<Text>& arguments)
{
    RuntimeOptions options;
    for (auto& argument : arguments) {
        if (is_runtime_option(argument))
            apply_option(argument, options);
    }
    std::erase_if(arguments, is_runtime_option);
    return options;
}

void take_settings(std::vector<Text>& arguments, Settings& settings)
{
    for (TextView argument : arguments) {
        if (!is_setting(argument))
            continue;
        auto [key, value] = split_at_first(argument.substr(setting_prefix.size()), u'=');
        if (key.empty())
            throw IllegalArgumentFailure(u"a -D setting has an empty key");
        settings.set(key, *value);
    }
    std::erase_if(arguments, is_setting);
}

}
