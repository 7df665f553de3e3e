/*
 * The strings and codes GameProxy shares with the channel extension and with its callers. REQ_
 * values go out as method names, RESP_ values come in as status codes, and the CODE_ values are
 * what the callbacks receive.
 */
#pragma once

namespace client {

// The channel SDK's vocabulary: callback codes, native call names and the
// status codes of its notifications.
struct QkConst {
    // Failure is 0 and success is 1, the reverse of the usual process exit codes.
    static constexpr int CODE_FAILURE = 0;
    static constexpr int CODE_SUCCESS = 1;

    static constexpr const char* REQ_INIT = "init";
    static constexpr const char* REQ_LOGIN = "login";
    static constexpr const char* REQ_LOGOUT = "logout";
    static constexpr const char* REQ_PAY = "pay";
    static constexpr const char* REQ_CHARGE = "charge";
    static constexpr const char* REQ_EXIT = "exit";
    static constexpr const char* REQ_SET_ROLE_DATA = "set_role_data";
    static constexpr const char* REQ_GET_METADATA_CONFIG = "get_meta";
    static constexpr const char* REQ_GET_CHANNEL_LABEL = "get_channel_label";
    static constexpr const char* REQ_RELEASE = "release";
    static constexpr const char* REQ_DEBUG = "isdebug";

    static constexpr const char* RESP_INIT_SUCCESS = "init_success";
    static constexpr const char* RESP_INIT_FAILURE = "init_failure";
    static constexpr const char* RESP_LOGIN_SUCCESS = "login_success";
    static constexpr const char* RESP_LOGIN_FAILURE = "login_failure";
    // Has the same text as REQ_LOGOUT without a clash, since one is received and the other sent.
    static constexpr const char* RESP_LOGOUT = "logout";
    static constexpr const char* RESP_PAY_SUCCESS = "pay_success";
    static constexpr const char* RESP_PAY_FAILURE = "pay_failure";
    // The two exit statuses lead to different callbacks: this one to onChannelExit, the next to
    // onGameExit.
    static constexpr const char* RESP_EXIT_CHANNEL = "exit_by_channel";
    static constexpr const char* RESP_EXIT_GAME = "exit_by_game";
};

} // namespace client
