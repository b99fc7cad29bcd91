#pragma once

#include "engine/base/Json.h"

namespace game {

/// What a channel's callback is about.
enum class ChannelCode {
    PARAM_ERROR = -1,
    INIT_SUCCESS = 1,
    INIT_FAIL = 2,
    ANDROID_PERMISSION_RESULT = 8,
    LOGIN_SUCCESS = 11,
    LOGIN_FAIL = 12,
    LOGIN_CANCEL = 13,
    PAYMENT_SUCCESS = 31,
    REPLACEMENT_SUCCESS = 32,
    PAYMENT_FAIL = 33,
    PAYMENT_FAIL_GET_ORDERNO = 34,
    PAYMENT_FAIL_REPEAT = 35,
    PAYMENT_FAIL_UNKNOWN = 36,
    PAYMENT_WAITING = 41,
    PAYMENT_CANCEL = 42,
    USERINFO_VALID = 61,
    ACCOUNTSWITCH_SUCCESS = 81,
    ACCOUNTSWITCH_FAIL = 82,
    ACCOUNTSWITCH_CANCEL = 83,
    EXIT_GAME = 91,
    QUERY_ORDER_STATUS_SUCCESS = 101,
    QUERY_ORDER_STATUS_FAIL = 102,
    QUERY_ORDER_STATUS_DEALING = 103,
    QUERY_ORDER_STATUS_UNKNOWN = 104,
    ONGIFT_RESULT = 112,
    GET_RECHARGE_LIST_SUCESS = 201,
    GET_RECHARGE_LIST_FAIL = 202,
    QUERY_CERTIFICATE_STATUS_NO = 301,
    QUERY_CERTIFICATE_STATUS_YES = 302,
    QUERY_CERTIFICATE_STATUS_NOADAULT = 303,
    QUERY_CERTIFICATE_STATUS_ADAULT = 304,
    QUERY_CERTIFICATE_STATUS_NOSUPPORT = 305,
    QUERY_CERTIFICATE_STATUS_ERROR = 306,
    QUERY_CERTIFICATE_STATUS_FINISH = 307,
    ONGG_SHOW_START = 10000,
    ONGG_SHOW_FINISH = 10001,
    ONGG_SHOW_FAIL = 10002,
    ONGG_CLICKED = 10003,
    ONGG_CLOSED = 10004,
};

/// A channel's callback, written "11;{openId=abc, userName=Tom}". It may hold a token, so it is never logged.
struct ChannelMessage {
    /// None without a number and a ";", or with an entry that has no "=".
    static std::optional<ChannelMessage> Parse(std::string_view text);
    /// A character of a value that would split the text is written as "%" and its code, which `Parse` reads back.
    std::string ToString() const;

    ChannelCode code;
    Json fields;  ///< An object of texts.
};

}  // namespace game
