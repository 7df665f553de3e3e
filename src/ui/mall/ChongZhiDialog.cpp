/*
 * Sells the packs of the top-up dialog. A script message brings the packs, which are parsed,
 * capped, sorted and shown as a grid of cells; a tap on a price goes either to a web-pay page in
 * the browser or to pay(), which asks the payment service for an order id. The answer to that
 * request starts the store purchase or the channel SDK's payment and records the order, so that a
 * later rise of the balance can be matched to it. Store purchases come back as events, and their
 * receipts are checked with the service before the transaction is finished. Order and request
 * state is static and outlives the dialog object, so callbacks reach the dialog through instance
 * and do nothing to it once it is gone.
 */
#include "ui/mall/ChongZhiDialog.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include <pugixml.hpp>

#include "com/ostrel/deviceInfo.h"
#include "com/ostrel/event/DeviceEvent.h"
#include "com/ostrel/inAppPurchase/IAPTransaction.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzTouchSheet.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/RequestController.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "engine/VzFilter.h"
#include "platform/Browser.h"
#include "platform/Digest.h"
#include "platform/Files.h"
#include "platform/Gb2312.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "sdk/jwSdk.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kTag = "topup";
// Together with the dialog's address this key names the spinner's frame listener, so playload()
// can remove exactly the one it added.
constexpr int kSpinKey = 1;
constexpr const char* kBusyText = "点击过快,请稍后再试!";
constexpr const char* kPayFailed = "支付失败,请重新尝试.";
constexpr const char* kOrderError = "订单号错误,请重新发起!";
constexpr const char* kNoPayablePrice = "该礼包没有可支付的价格";

// Without a runtime the time is 0 for everything, so orders have age 0 and checkFinishPay()
// matches none of them.
int64_t nowMs() { return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0; }

// A number field of a pack: the whole text as a number, else 0.
int number(const std::vector<std::string>& v, size_t i)
{
    int out = 0;
    if (i >= v.size() || !bits::exactInt(v[i], out)) return 0;
    return out;
}

// The check for an empty part matters: find("") succeeds in any string, so an unset channel
// setting would otherwise match every label.
bool contains(const std::string& label, const std::string& part) { return !part.empty() && label.find(part) != std::string::npos; }
bool equalsAny(const std::string& label, const std::vector<std::string>& list)
{
    return !label.empty() && std::find(list.begin(), list.end(), label) != list.end();
}

std::string channelLabel() { return jwSdk::getMe().getChannelLabel(); }

// Looser than storeFamilyExact(): the first configured label only has to occur somewhere in the
// channel's label. It decides about the store set-up, the extra order fields and the web address,
// while the exact test decides about product ids and who takes the payment.
bool storeFamily(const std::string& label)
{
    const auto& f = ChongZhiDialog::config.storeFamily;
    return !f.empty() && contains(label, f[0]);
}

bool storeFamilyExact(const std::string& label) { return equalsAny(label, ChongZhiDialog::config.storeFamily); }

// The list counts on iOS alone; on other platforms a listed channel still goes to the web page
// when one is set.
bool neverPaysOnTheWeb(const std::string& label)
{
    return deviceInfo::isIOS() && equalsAny(label, ChongZhiDialog::config.neverWeb);
}

// An order id as the payment service makes them: 1 to 64 letters, digits,
// "_" and "-", beginning with a letter or a digit, with at least one letter
// or digit other than 0, and not one of the words a service answers a
// failure with. So an error page, a message, a negative code ("-1", "-2"),
// zeros ("0", "00") and the failure words ("null", "failed", any case) start
// no payment, while ids of digits ("1024", "0012") or letters and digits
// ("ORD1") do.
bool wellFormedOrderId(const std::string& id)
{
    auto letterOrDigit = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (id.empty() || id.size() > 64 || !letterOrDigit(id[0])) return false;
    if (!std::all_of(id.begin(), id.end(), [&](char c) { return letterOrDigit(c) || c == '_' || c == '-'; })) return false;
    // Refuses ids such as "0_0", which pass the character test above but hold nothing except zeros
    // and marks.
    if (!std::any_of(id.begin(), id.end(), [&](char c) { return letterOrDigit(c) && c != '0'; })) return false;
    // Only ASCII letters can be left at this point, so a plain A to Z shift is enough to compare
    // without regard to case.
    std::string lower = id;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    static const std::vector<std::string> failures = {"error", "err",  "false", "fail", "failed",    "failure",
                                                      "null",  "nil",  "none",  "nan",  "undefined", "invalid"};
    return std::find(failures.begin(), failures.end(), lower) == failures.end();
}

// A pack's price in fen as the channel SDK takes it: none for a price of 0 or
// less, or one too large for the SDK's amount.
std::optional<int> fenOf(int rmb)
{
    // The bound is checked before multiplying. With a 32-bit int it is 21474836 yuan, which gives
    // 2147483600 fen and still fits.
    if (rmb <= 0 || rmb > std::numeric_limits<int>::max() / 100) return std::nullopt;
    return rmb * 100;
}

std::string trimmed(std::string s)
{
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t' || s[b] == '\n' || s[b] == '\r')) ++b;
    return s.substr(b);
}

// The bonus figure read as a number (decimals too): the tag shows for one above 0.
bool showsBonus(const std::string& per)
{
    const std::string t = trimmed(per);
    if (t.empty()) return false;
    double v = 0;
    const char* e = t.data() + t.size();
    // The number must use up the whole text: "0.5" shows the tag, while "10%" and "0" do not.
    // from_chars ignores the locale, so the decimal mark is a point on every device.
    const auto r = std::from_chars(t.data(), e, v);
    return r.ec == std::errc() && r.ptr == e && v > 0;
}

// The address's scheme and host for a log line: never its path's query, which may carry tokens and keys.
std::string masked(const std::string& url)
{
    const size_t q = url.find('?');
    return q == std::string::npos ? url : url.substr(0, q) + "?…";
}

bool addressAllowed(const std::string& url) { return ChongZhiDialog::config.addresses.allows(url); }

void alert(const std::string& text) { alertdialogmanager::setAlertDialog(nullptr, text, "确定"); }

// Returns the file as UTF-8, converted from GB2312. An empty result can mean a missing file or an
// empty one; present tells the two apart.
std::string readAppFile(const std::string& relative, bool& present)
{
    present = false;
    AssetManager* am = AssetManager::current();
    if (!am) return {};
    const auto path = am->services().applicationDir / relative;
    auto bytes = platform::readFile(path);
    if (!bytes) return {};
    present = true;
    return platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// Only the one request of each kind is under way; the object lives until its answer.
std::unique_ptr<RequestController>& orderRequest()
{
    static std::unique_ptr<RequestController> r;
    return r;
}
std::vector<std::unique_ptr<RequestController>>& receiptRequests()
{
    static std::vector<std::unique_ptr<RequestController>> r;
    return r;
}

void releaseReceiptRequest(RequestController* done)
{
    auto& all = receiptRequests();
    // release() leaves a null entry behind, and the erase after the loop sweeps it out. The
    // timer's lambda then holds the last reference, so the object goes when the timer is done with
    // it.
    for (auto& r : all)
        if (r.get() == done) {
            // Released after the handler returns: the handler runs on the object.
            if (platform::Runtime::installed()) {
                auto keep = std::shared_ptr<RequestController>(r.release());
                platform::Runtime::get().timers().after(0, [keep] {});
            }
        }
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
}

// Anything but an array gives an empty list, and elements that are not strings are skipped.
std::vector<std::string> stringList(const nlohmann::json& j)
{
    std::vector<std::string> out;
    if (j.is_array())
        for (const auto& v : j)
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

} // namespace

// The price in yuan, the amount and the charge text of each step. The amount is 100 times the
// price; it is compared with a rise of the balance and makes the second store's product ids. The
// charge text goes into the web-pay address.
const std::vector<ChongZhiDialog::Tier> ChongZhiDialog::TIERS = {
    {6, 600, "6,9001"},       {30, 3000, "30,9002"},    {50, 5000, "50,9003"},    {98, 9800, "98,9004"},
    {198, 19800, "198,9005"}, {298, 29800, "298,9006"}, {488, 48800, "488,9007"}, {648, 64800, "648,9008"},
};

void ChongZhiDialog::configure(const platform::Settings& s)
{
    // Filled aside and moved into config in one step, so no setting from an earlier call survives.
    // Trailing slashes go from the service address because the request paths are appended with
    // their own.
    Config c;
    c.service = s.getString("payment.service");
    while (!c.service.empty() && c.service.back() == '/') c.service.pop_back();
    c.addresses = platform::AddressRule::fromSettings(s);
    c.storeFamily = stringList(s.get("payment.channels.storeFamily"));
    c.secondStore = s.getString("payment.channels.secondStore");
    c.plainWeb = s.getString("payment.channels.plainWeb");
    c.plainWebSister = s.getString("payment.channels.plainWebSister");
    c.edition = s.getString("payment.channels.edition");
    c.yuanPriced = s.getString("payment.channels.yuanPriced");
    c.tokenWeb = s.getString("payment.channels.tokenWeb");
    c.userQuery2 = s.getString("payment.channels.userQuery2");
    c.neverWeb = stringList(s.get("payment.channels.neverWeb"));
    c.storePrefix = s.getString("payment.prefixes.storeFamily");
    c.secondStorePrefix = s.getString("payment.prefixes.secondStore");
    c.plainWebPrefix = s.getString("payment.prefixes.plainWeb");
    c.sisterPrefix = s.getString("payment.prefixes.plainWebSister");
    c.yuanPrefix = s.getString("payment.prefixes.yuanPriced");
    c.editionPrefixes = stringList(s.get("payment.prefixes.edition"));
    c.editionAppIds = stringList(s.get("payment.editionAppIds"));
    c.tokenAppKey = s.getString("payment.tokenAppKey");
    config = std::move(c);
    // Must come after the assignment: addressAllowed() reads the rule from config, not from c.
    if (!config.service.empty() && !addressAllowed(config.service))
        platform::logWarn(kTag, "the payment service " + masked(config.service) + " is neither https nor an allowed test host; no order will be made");
}

void ChongZhiDialog::reset()
{
    // Puts the static state back to its start values and drops the requests under way. The dialog
    // object itself is not touched.
    lock = false;
    _count = 0;
    _productID.clear();
    _isIAP = false;
    iapInited = false;
    currentOrderId.clear();
#if defined(CLIENT_TEST_CHARGE)
    chargetest = false;
#endif
    orders.clear();
    lastRise = 0;
    orderRequest().reset();
    receiptRequests().clear();
}

ChongZhiDialog& ChongZhiDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<ChongZhiDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void ChongZhiDialog::registerMaker()
{
    // Lets scripts ask for the dialog by name. getme() builds it if needed, and the shared pointer
    // is handed over because getme() itself returns only a reference.
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

// ---------------------------------------------------------------- building

void ChongZhiDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto tag = getPanel(TAG)) tag->setTouchable(false);
    if (auto b = getButton(BTN_CLOSE)) b->addActionListener([this](platform::Event&) { CloseWin(); });
    // The control is remembered so that dispose() can take the listener off the same object it was
    // added to, even if control::instance has changed by then. The listener looks the dialog up
    // through instance instead of holding this.
    m_goldSource = control::instance;
    if (control::instance)
        m_goldListener = control::instance->addEventListener(control::GOLD_EVENT, [](platform::Event&) {
            if (instance) instance->showBalance();
        });
    if (auto sheet = getTyped<VzTouchSheet>(SHEET)) sheet->setCross(false);
    showBalance();
    // The template stands in the sheet, which is emptied for every pack list: it is kept apart.
    m_template = getPanel(CELL_TEMPLATE);
    if (m_template) {
        m_template->setVisible(false);
        m_template->removeFromParent(false);
    }
    LuaScript::sendLuaPack("chongzhitubiao_jilu", std::string(NAME) + "`1");
    if (deviceInfo::isAndroid()) loadPayConfig();
    else if (deviceInfo::isIOS()) prepareStore();
    loadpanel = getPanel(SPINNER);
    if (loadpanel) {
        // The pivot is moved to the picture's middle so that spin() turns it in place; the
        // position set next then puts that middle at the centre of the dialog.
        loadpanel->setPivotX(loadpanel->width() / 2);
        loadpanel->setPivotY(loadpanel->height() / 2);
        loadpanel->setPosition(width() / 2, height() / 2);
        loadpanel->setVisible(false);
    }
    // A pack list that came while the pictures were loading is shown now.
    if (!m_packs.empty()) showLst();
}

void ChongZhiDialog::showBalance()
{
    auto l = getLabel(LABEL_BALANCE);
    if (!l) return;
    l->setNativeFilter({VzFilter::nameNativeFilter});
    // Shows 0 as long as there is no main player.
    l->setText(std::to_string(Game::hasMainPlayer() ? Game::mainPlayer().m_dwMoney : 0));
}

void ChongZhiDialog::loadPayConfig()
{
    // -1 means no cap, and it stays so when the file is missing, is not XML or has no channel with
    // this app's id.
    amountLimit = -1;
    bool present = false;
    const std::string text = readAppFile("assets/config/amountLimit.hbd", present);
    if (text.empty()) return;
    pugi::xml_document doc;
    // No document type, no entity beyond the predefined five.
    const unsigned flags = pugi::parse_default & ~pugi::parse_doctype;
    if (!doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8)) {
        platform::logWarn(kTag, "the payment cap file is not XML; no cap");
        return;
    }
    const std::string app = deviceInfo::getAppID();
    for (const pugi::xpath_node& x : doc.select_nodes("//channel")) {
        const pugi::xml_node n = x.node();
        if (std::string(n.attribute("packageid").value()) != app) continue;
        const pugi::xml_attribute max = n.attribute("maxpayment");
        int v = 0;
        // A matching channel whose maxpayment is absent or no whole number sets the cap to 0,
        // which drops every pack with a price above 0. If several channels match, the last one
        // counts.
        amountLimit = max && bits::exactInt(max.value(), v) ? v : 0;
    }
}

void ChongZhiDialog::loadProducts()
{
    m_productsArr.clear();
    m_productsMap.clear();
    productsPresent = false;
    bool present = false;
    const std::string text = readAppFile("products.hbd", present);
    if (text.empty()) return;
    // One separator is chosen for the whole text: a single CRLF anywhere makes CRLF the line end
    // throughout.
    const std::string sep = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    size_t from = 0;
    while (from <= text.size()) {
        const size_t e = text.find(sep, from);
        const std::string line = text.substr(from, e == std::string::npos ? std::string::npos : e - from);
        // Going one past the end stops the loop after the last line. A text that ends with a line
        // break gives one more, empty line, which the next check skips.
        from = e == std::string::npos ? text.size() + 1 : e + sep.size();
        if (line.empty()) continue;
        const auto v = bits::cut(line, ',');
        if (v.size() < 2 || v[1].empty()) continue;
        m_productsArr.push_back(v[1]);
        // The first field is the key that oncharge() looks up with the pack's yb, the second the
        // store's product id. A line "600,abc" sends a pack of 600 to product "abc". When a key
        // repeats, the last line wins in the map, while the array keeps both ids.
        m_productsMap[v[0]] = v[1];
    }
    productsPresent = !m_productsArr.empty();
}

void ChongZhiDialog::prepareStore()
{
    loadProducts();
    // The store is used for every channel when a product list is present and no web-pay address is
    // set ("0"). This is worked out on each call, before the check that keeps the rest from
    // running twice.
    _isIAP = productsPresent && Brov_Main::PAYURLSTATIC == "0";
    if (iapInited) return;
    // The listeners below belong to the runtime and not to the dialog, so opening the dialog a
    // second time must not add another set.
    iapInited = true;
    const std::string label = channelLabel();
    if (storeFamily(label) || _isIAP) {
        deviceInfo::IAP_Init();
        if (platform::Runtime::installed()) {
            auto& rt = platform::Runtime::get();
            // Takes the transaction out of the event. An event of another class or with another
            // payload gives null, which purchaseComplete() reports as a failed payment; the
            // pointer form of any_cast returns null here instead of throwing.
            auto txn = [](platform::Event& e) -> std::shared_ptr<IAPTransaction> {
                auto* d = dynamic_cast<DeviceEvent*>(&e);
                if (!d) return nullptr;
                if (auto p = std::any_cast<std::shared_ptr<IAPTransaction>>(&d->object())) return *p;
                return nullptr;
            };
            rt.addEventListener(DeviceEvent::transactionPurchased, [txn](platform::Event& e) { purchaseComplete(txn(e)); });
            rt.addEventListener(DeviceEvent::transactionFailed, [](platform::Event&) { purchaseFailed(); });
            rt.addEventListener(DeviceEvent::transactionRestored, [](platform::Event&) { purchaseRestored(); });
        }
    }
    if (!config.secondStore.empty() && label == config.secondStore) {
        std::vector<std::string> ids;
        // These ids end in the tier's amount, for example 600, while productIdFor() ends them in
        // the pack's yb. The two agree when the pack's yb is one of the tier amounts.
        for (const Tier& t : TIERS) ids.push_back(config.secondStorePrefix + std::to_string(t.amount));
        deviceInfo::IAP_getProducts(ids);
    }
    if (_isIAP) deviceInfo::IAP_getProducts(m_productsArr);
}

// ---------------------------------------------------------------- packs

void ChongZhiDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // The message reads "1+pack+pack", each pack being type#rmb#yb#index#status#per. From
    // "1+0#30#3000#2#0#10" comes one pack of 30 yuan for 3000, sorted at 2, with the bonus text
    // "10". A message that does not begin with "1" leaves the shown packs alone.
    const auto parts = bits::cut(fields[0], '+');
    if (parts.empty() || parts[0] != "1") return;
    std::vector<Pack> packs;
    // Every field is a pack; missing values read as 0.
    for (size_t i = 1; i < parts.size(); ++i) {
        const auto v = bits::cut(parts[i], '#');
        Pack p;
        p.type = number(v, 0);
        p.rmb = number(v, 1);
        p.yb = number(v, 2);
        p.index = number(v, 3);
        p.status = number(v, 4);
        p.per = v.size() > 5 ? v[5] : std::string();
        // With a cap of 100 the pack of 98 yuan stays and the one of 198 is dropped; a price equal
        // to the cap is still allowed.
        if (amountLimit != -1 && p.rmb > amountLimit) continue;
        packs.push_back(std::move(p));
    }
    // The stable sort keeps packs with the same index in the order they were sent.
    std::stable_sort(packs.begin(), packs.end(), [](const Pack& a, const Pack& b) { return a.index < b.index; });
    m_packs = std::move(packs);
    showLst();
}

void ChongZhiDialog::showLst()
{
    auto sheet = getTyped<VzTouchSheet>(SHEET);
    auto tmpl = m_template;
    // Before the layout is loaded there is no template yet. The packs wait in m_packs, and
    // LoadokInit() calls this again.
    if (!sheet || !tmpl) return;
    // The cells are always built from nothing, so sheet and m_cells are emptied together and
    // cell(i) keeps matching m_packs[i].
    sheet->Clear(true);
    m_cells.clear();
    for (size_t i = 0; i < m_packs.size(); ++i) {
        const Pack& p = m_packs[i];
        auto cell = std::make_shared<VzPanel>();
        bits::cloneRow(*cell, *tmpl);
        cell->setVisible(true);
        if (auto l = bits::find<VzLabel>(*cell, LABEL_YB)) {
            l->setHAlign("left");
            l->setAutoSize(platform::TextAutoSize::Horizontal);
            l->setText(std::to_string(p.yb));
            l->setNativeFilter({VzFilter::nameNativeFilter});
            if (auto holder = bits::find<VzPanel>(*cell, YB_HOLDER)) {
                // The width can be measured only after the text is set. The holder is made as wide
                // as the label's end and centred: in a cell of 200, a width of 80 puts it at x =
                // 60.
                const float w = l->x() + l->gettextBounds().width;
                holder->setWidth(w);
                holder->setX((cell->width() - w) / 2);
            }
        }
        if (auto b = bits::find<VzButton>(*cell, BTN_PRICE)) {
            b->setText("¥" + std::to_string(p.rmb));
            b->setFontnativeFilters({VzFilter::nameNativeFilter});
            // The pack is captured by value, because p refers into m_packs, which the next script
            // message replaces.
            b->addActionListener([this, p](platform::Event&) { oncharge(p); });
        }
        if (auto hidden = bits::find<VzPanel>(*cell, HIDDEN)) hidden->setVisible(false);
        const bool tag = showsBonus(p.per);
        if (auto t = bits::find<VzPanel>(*cell, TAG)) {
            t->setVisible(tag);
            t->setTouchable(false);
        }
        if (tag)
            if (auto l = bits::find<VzLabel>(*cell, LABEL_TAG)) {
                l->setText(client::sprintf(bits::text("system", 261), p.per));
                l->setNativeFilter({VzFilter::nameNativeFilter});
            }
        // Cells fill row by row: cell 0 is at the left of the first row, and cell number COLUMNS
        // starts the second.
        cell->DisplayObject::setPosition(float(CELL_PITCH_X * (int(i) % COLUMNS)), float(CELL_PITCH_Y * (int(i) / COLUMNS)));
        sheet->addChild(cell);
        m_cells.push_back(cell);
    }
}

std::shared_ptr<VzPanel> ChongZhiDialog::cell(int i) const
{
    // The sign is tested before the conversion to size_t, where a negative index would turn into a
    // huge one. Out of range gives null.
    return i >= 0 && size_t(i) < m_cells.size() ? m_cells[size_t(i)] : nullptr;
}

int ChongZhiDialog::cellCount() const { return int(m_cells.size()); }

// ---------------------------------------------------------------- busy state

void ChongZhiDialog::lockCell(bool on)
{
    // The way in for static callbacks, which may run after the dialog has closed; then nothing
    // happens.
    if (instance) instance->playload(on);
}

void ChongZhiDialog::playload(bool on)
{
    StageEngine* e = StageEngine::current();
    if (on) {
        if (e)
            e->addStageEnterFrameListener(
                StageListenerKey(this, kSpinKey), [this](const StageTimerData& d) { spin(d.currentCount, d.delay); },
                SPIN_DELAY_MS);
        if (loadpanel) loadpanel->setVisible(true);
        // While this is set, oncharge() answers a tap with the busy text and starts nothing.
        isNoTouch = true;
    } else {
        if (e) e->removeStageEnterFrameListener(StageListenerKey(this, kSpinKey));
        if (loadpanel) loadpanel->setVisible(false);
        isNoTouch = false;
    }
}

void ChongZhiDialog::spin(int calls, int delay)
{
    if (loadpanel) loadpanel->setRotation(loadpanel->rotation() + 1.0f);
    // Calls times delay is the time waited so far: at 40 ms, the 250th call stands for 10000 ms.
    // The product is taken in 64 bits so that it cannot overflow. Reaching the limit frees the
    // buttons but not lock, so a new tap while the order request is still open shows the spinner
    // again and sends no second order.
    if (int64_t(calls) * delay >= BUSY_LIMIT_MS) playload(false);
}

void ChongZhiDialog::UpdatedTransactions(int result)
{
    // Every store result frees the buttons; a result other than 0 also shows the failure text.
    lockCell(false);
    if (result != 0) setServerGlobalStringMsg(kPayFailed, 6);
}

void ChongZhiDialog::CloseWin()
{
    playload(false);
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

void ChongZhiDialog::dispose()
{
    // Comes first because the frame listener's lambda holds this and must not run on a disposed
    // dialog.
    playload(false);
    m_productsArr.clear();
    m_productsMap.clear();
    if (auto c = m_goldSource.lock(); c && m_goldListener) c->removeEventListener(control::GOLD_EVENT, m_goldListener);
    m_goldListener = 0;
    // LoadokInit() took the template out of its parent, so it is disposed here by itself and not
    // along with the sheet.
    if (m_template) m_template->dispose();
    m_template.reset();
    VzDialog::dispose();
}

// ---------------------------------------------------------------- pay choice

std::string ChongZhiDialog::productIdFor(const Pack& pack, const std::string& label)
{
    // The channel tests run from top to bottom and the first match decides. An unset setting never
    // matches, and a channel that fits none gets an empty id.
    const std::string yb = std::to_string(pack.yb);
    if (storeFamilyExact(label)) return config.storePrefix + yb;
    if (!config.secondStore.empty() && label == config.secondStore) return config.secondStorePrefix + yb;
    if (!config.plainWeb.empty() && label == config.plainWeb) return config.plainWebPrefix + yb;
    if (!config.plainWebSister.empty() && label == config.plainWebSister) return config.sisterPrefix + yb;
    if (!config.edition.empty() && label == config.edition) {
        const std::string app = deviceInfo::getAppID();
        // The first prefix is the default, and the app id at position i uses the prefix at i + 1.
        // An app id found second in its list (i = 1) therefore takes the third prefix; one without
        // a prefix of its own keeps the default.
        std::string prefix = config.editionPrefixes.empty() ? std::string() : config.editionPrefixes[0];
        for (size_t i = 0; i < config.editionAppIds.size(); ++i)
            if (config.editionAppIds[i] == app && i + 1 < config.editionPrefixes.size()) prefix = config.editionPrefixes[i + 1];
        return prefix + yb;
    }
    // The one channel whose ids end in the price: a pack of 30 yuan gives the prefix followed by
    // "30".
    if (!config.yuanPriced.empty() && label == config.yuanPriced) return config.yuanPrefix + std::to_string(pack.rmb);
    return {};
}

void ChongZhiDialog::oncharge(const Pack& pack)
{
    if (isNoTouch) {
        setServerGlobalStringMsg(kBusyText, 6);
        return;
    }
    const std::string label = channelLabel();
    // A web-pay address other than "0" sends the player to the browser. No order is made on that
    // way and the buttons stay free.
    if (Brov_Main::PAYURLSTATIC != "0" && !neverPaysOnTheWeb(label)) {
        requestPay(pack);
        return;
    }
    std::string product = productIdFor(pack, label);
    // With the product list in use, its id replaces the channel's, even by an empty one when the
    // list has no entry for this yb.
    if (_isIAP) {
        auto it = m_productsMap.find(std::to_string(pack.yb));
        product = it == m_productsMap.end() ? std::string() : it->second;
    }
    // pay() returns false only for a pack without a payable price, after its own alert. In every
    // other case the busy state begins.
    if (pay(pack, product)) lockCell(true);
}

// ---------------------------------------------------------------- orders

bool ChongZhiDialog::pay(const Pack& payData, const std::string& productID)
{
    // One order at a time: a request still waiting for its answer counts as this one, and the
    // caller just shows the spinner.
    if (lock) return true;
    // Checked before lock is taken, so a refused pack does not block the next tap.
    const std::optional<int> fen = fenOf(payData.rmb);
    if (!fen) {
        platform::logWarn(kTag, "a pack priced " + std::to_string(payData.rmb) + " yuan has no payable amount; no order");
        alert(kNoPayablePrice);
        return false;
    }
    int amount = *fen;
    lock = true;
    if (deviceInfo::isWindows()) return true;
    if (chargetest) amount = 100;
    if (config.service.empty() || !addressAllowed(config.service)) {
        platform::logWarn(kTag, "no payment service to make the order with");
        lock = false;
        return true;
    }
    const std::string label = channelLabel();
    nlohmann::json f;
    f["userId"] = Brov_Main::getAccount();
    f["userName"] = Game::hasMainPlayer() ? Game::mainPlayer().m_szName : std::string();
    f["zoneId"] = Brov_Main::nTrueZoneid;
    f["appId"] = deviceInfo::getAppID();
    f["appVer"] = Brov_Main::getme() ? Brov_Main::getme()->appVersion() : std::string();
    if (deviceInfo::isIOS()) {
        f["idfa"] = deviceInfo::getADIdentifier();
        f["idfv"] = deviceInfo::getIDFV();
    }
    if (deviceInfo::isAndroid()) f["imei"] = deviceInfo::getDeviceid();
    if (storeFamily(label)) {
        f["talkingdataappid"] = deviceInfo::getBundleInfo("VUKE_ADTRACKING").value_or("");
        f["vukechannel"] = deviceInfo::getBundleInfo("VUKE_CHANNEL").value_or("");
    }
    // Kept in static members for ongetOrdercomplete(), which gets only the answer and needs the
    // amount and product of the pack it belongs to.
    _count = amount;
    _productID = productID;
    auto& r = orderRequest();
    // No earlier request can be replaced here: lock was free, and the answer handler and reset()
    // both empty this pointer when they free it.
    r = std::make_unique<RequestController>("application/json");
    r->onComplete = [](RequestController& rc) { ongetOrdercomplete(rc, true); };
    r->onIoError = [](RequestController& rc) { ongetOrdercomplete(rc, false); };
    r->onSecurityError = [](RequestController& rc) { ongetOrdercomplete(rc, false); };
    const std::string url = config.service + "/InitOrder.php";
    // Android posts the fields as JSON; the other platforms send them as a URL-encoded query.
    if (deviceInfo::isAndroid()) {
        r->requestdata("POST", url, f.dump());
    } else {
        // A field that was not filled in, such as idfa outside iOS, is sent as an empty value.
        auto v = [&f](const char* k) { return platform::urlEncode(f.value(k, std::string())); };
        r->requestdata("GET", url,
                       "userId=" + v("userId") + "&userName=" + v("userName") + "&zoneId=" + v("zoneId") +
                           "&appId=" + v("appId") + "&appVer=" + v("appVer") + "&idfa=" + v("idfa") + "&idfv=" + v("idfv"));
    }
    return true;
}

void ChongZhiDialog::ongetOrdercomplete(RequestController& r, bool ok)
{
    // Freed before anything else, so each outcome below, the early return included, lets the
    // player start another order.
    lock = false;
    const std::string id = ok ? trimmed(r.text()) : std::string();
    // The request object goes once this answer is handled.
    std::shared_ptr<RequestController> keep(orderRequest().release());
    if (platform::Runtime::installed()) platform::Runtime::get().timers().after(0, [keep] {});
    if (!ok || !wellFormedOrderId(id)) {
        platform::logWarn(kTag, ok ? "the order answer is no order id" : "the order request failed: " + r.error());
        alert(kOrderError);
        return;
    }
    currentOrderId = id;
    const std::string label = channelLabel();
    // Store channels buy the product remembered by pay(); the others hand amount, order id and the
    // service's pay page to the channel SDK.
    if (storeFamilyExact(label) || (!config.secondStore.empty() && label == config.secondStore) || _isIAP) {
        deviceInfo::IAP_purchaseProduct(_productID);
    } else {
        const nlohmann::json info = {{"userId", Brov_Main::getAccount()}, {"order", id}, {"zoneId", Brov_Main::nTrueZoneid}};
        // A throwing SDK is only logged, and the order is recorded below all the same.
        try {
            jwSdk::getMe().pay(_count, 1, info.dump(), config.service + "/pay.php");
        } catch (const std::exception& e) {
            platform::logWarn(kTag, std::string("the channel pay failed: ") + e.what());
        }
    }
    nlohmann::json o;
    o["orderId"] = id;
    o["userId"] = Brov_Main::getAccount();
    o["paymentType"] = "SDKPAY";
    o["currencyType"] = "CNY";
    // _count is in fen, so money is given in yuan: 3000 becomes "30". virtualmoney keeps the 3000,
    // and checkFinishPay() compares the rise of the balance with it.
    o["money"] = std::to_string(_count / 100);
    o["virtualmoney"] = std::to_string(_count);
    o["productName"] = "元宝";
    o["productCount"] = std::to_string(_count);
    o["roleLevel"] = std::to_string(Game::hasMainPlayer() ? Game::mainPlayer().m_nLevel : 0);
    o["time"] = nowMs();
    orders[id] = PendingOrder{o, nowMs()};
    deviceInfo::data_paystart(o);
}

void ChongZhiDialog::checkFinishPay(uint32_t moneyValue)
{
    lastRise = moneyValue;
    const int64_t now = nowMs();
    // Only a rise that equals a tier's amount can be a payment. A rise of 3000 looks for a
    // recorded order of "3000", while one of 250 matches no order.
    const bool tier = std::any_of(TIERS.begin(), TIERS.end(), [&](const Tier& t) { return uint32_t(t.amount) == moneyValue; });
    if (tier) {
        for (auto it = orders.begin(); it != orders.end(); ++it) {
            int v = 0;
            if (!bits::exactInt(it->second.record.value("virtualmoney", std::string()), v) || uint32_t(v) != moneyValue) continue;
            const int64_t age = now - it->second.time;
            // An order takes part only when it is older than 0 ms and younger than ORDER_LIFE_MS,
            // so one recorded in this same millisecond is passed over.
            if (age <= 0 || age >= ORDER_LIFE_MS) continue;
            // The id is copied because erase() destroys the entry that holds it. The break is
            // needed as well: the iterator is no longer valid, and one rise may settle just one
            // order.
            const std::string id = it->first;
            orders.erase(it);
            deviceInfo::data_payfinish(id);
            break;
        }
    }
    // Runs after every rise, matched or not, so that orders which were never paid do not pile up.
    // erase() returns the next entry, which is why the loop head does not advance.
    for (auto it = orders.begin(); it != orders.end();) {
        if (now - it->second.time > ORDER_LIFE_MS) it = orders.erase(it);
        else ++it;
    }
}

void ChongZhiDialog::onSdkPay(int code)
{
    lockCell(false);
    // Code 1 reports the most recent order as paid; any other code only frees the buttons.
    if (code == 1) deviceInfo::data_payfinish(currentOrderId);
}

// ---------------------------------------------------------------- web pay

std::string ChongZhiDialog::webPayAddress(const Pack& pack) const
{
    std::string charge;
    // A pack of 30 yuan gets "30,9002". A price outside the tiers leaves the charge text empty.
    for (const Tier& t : TIERS)
        if (t.rmb == pack.rmb) charge = t.charge;
    // The text "null" is sent when the login parameters are empty, are no JSON object or have no
    // userId. A userId that is a number is written out as its digits.
    std::string user = "null";
    if (!Brov_Main::szISPCheckParams.empty()) {
        // The last argument turns exceptions off: bad text gives a discarded value, which is no
        // object and falls through.
        auto j = nlohmann::json::parse(Brov_Main::szISPCheckParams, nullptr, false);
        if (j.is_object() && j.contains("userId")) user = j["userId"].is_string() ? j["userId"].get<std::string>() : j["userId"].dump();
    }
    const std::string label = channelLabel();
    const std::string& base = Brov_Main::PAYURLSTATIC;
    auto e = [](const std::string& s) { return platform::urlEncode(s); };
    if (storeFamily(label) || (!config.userQuery2.empty() && label == config.userQuery2))
        return base + "?user_id=" + e(user) + "&player_name=" + e(Game::hasMainPlayer() ? Game::mainPlayer().m_szName : "") +
               "&server_id=" + e(Brov_Main::nSvrZoneid) + "&charge_info=" + e(charge);
    if (!config.tokenWeb.empty() && label == config.tokenWeb) {
        const auto& u = jwSdk::getMe().getUser();
        // The token is empty while the SDK has no logged-in user.
        return base + "?app_key=" + e(config.tokenAppKey) + "&access_token=" + e(u ? u->Token : std::string());
    }
    if (!config.plainWeb.empty() && label == config.plainWeb) return base;
    // An empty address tells requestPay() that there is no page to open.
    return {};
}

void ChongZhiDialog::requestPay(const Pack& pack)
{
    const std::string url = webPayAddress(pack);
    if (url.empty()) {
        platform::logInfo(kTag, "this channel has no web-pay page");
        return;
    }
    // The address came from the login notice and carries the player's token and key.
    if (!addressAllowed(url)) {
        platform::logWarn(kTag, "the web-pay address " + masked(url) + " is not https; not opened");
        return;
    }
    platform::logInfo(kTag, "web pay opens " + masked(url));
    platform::openInBrowser(url);
}

// ---------------------------------------------------------------- store results

void ChongZhiDialog::purchaseComplete(const std::shared_ptr<IAPTransaction>& t)
{
    // Frees the buttons as soon as the store has answered; the receipt check goes on without the
    // spinner. A purchase without a receipt is then reported as failed, and checkReceipt() relies
    // on that test when it dereferences the receipt.
    UpdatedTransactions(0);
    if (!t || !t->receipt || t->receipt->empty()) {
        UpdatedTransactions(1);
        return;
    }
    checkReceipt(t);
}

void ChongZhiDialog::checkReceipt(const std::shared_ptr<IAPTransaction>& t)
{
    if (config.service.empty() || !addressAllowed(config.service)) {
        platform::logWarn(kTag, "no payment service to check the receipt with; the purchase stays unfinished");
        return;
    }
    auto e = [](const std::string& s) { return platform::urlEncode(s); };
    // The receipt's own bytes, Base64 as they are: they need not be text.
    std::string body = "userId=" + e(Brov_Main::getAccount()) +
                       "&userName=" + e(Game::hasMainPlayer() ? Game::mainPlayer().m_szName : "") +
                       "&zoneId=" + e(Brov_Main::nTrueZoneid) + "&channelLabel=" + e(channelLabel()) +
                       "&description=" + e(platform::base64Encode(*t->receipt)) + "&appid=" + e(deviceInfo::getAppID()) +
                       "&idfa=" + e(deviceInfo::getADIdentifier()) +
                       "&sysver=" + e(SystemUtil::getme().SystemVersion());
    // Copied now, because a new order can change currentOrderId before the service answers. The
    // handler below reports this copy.
    const std::string order = currentOrderId;
    if (!order.empty()) body += "&cporder=" + e(order);
    auto r = std::make_unique<RequestController>("application/x-www-form-urlencoded");
    // Taken before the move further down, which leaves r empty. The request is stored first and
    // sent after that, so releaseReceiptRequest() finds it whenever the answer comes.
    RequestController* raw = r.get();
    const std::string id = t->id;
    r->onComplete = [id, order](RequestController& rc) {
        const std::string text = rc.text();
        nlohmann::json j;
        std::string why;
        try {
            j = nlohmann::json::parse(text);
        } catch (const std::exception& ex) {
            why = ex.what();
            // Marks the text as unreadable, so the check that follows needs no flag of its own.
            j = nlohmann::json::value_t::discarded;
        }
        if (j.is_discarded()) {
            alert("支付反馈信息异常:订单编号:" + id + "异常信息:" + why + " 请联系我们的客服");
            UpdatedTransactions(1);
        } else {
            const auto s = j.is_object() ? j.find("status") : j.end();
            int status = 0;
            // The status may be an integer or text holding one, so 0 and "0" both count. A missing
            // status or another type is a failure and must not be read as the initial 0.
            const bool num = j.is_object() && s != j.end() &&
                             ((s->is_number_integer() && (status = s->get<int>(), true)) ||
                              (s->is_string() && bits::exactInt(s->get<std::string>(), status)));
            if (!num) {
                UpdatedTransactions(1);
            } else if (status == 0) {
                // The transaction is finished only here, after the service has answered 0. All
                // other outcomes leave it open.
                deviceInfo::IAP_finishTransaction(id);
                deviceInfo::data_payfinish(order);
            } else {
                alert("购买失败,错误编号:" + std::to_string(status) + " 订单编号:" + id + " 请联系我们的客服");
                UpdatedTransactions(1);
            }
        }
        // Stands last because the lambda and rc belong to the request being released.
        releaseReceiptRequest(&rc);
    };
    auto failed = [](RequestController& rc) {
        UpdatedTransactions(1);
        alert("购买失败,错误编号:-88 ,错误ID:" + rc.error() + "请联系我们的客服");
        releaseReceiptRequest(&rc);
    };
    r->onIoError = failed;
    r->onSecurityError = failed;
    receiptRequests().push_back(std::move(r));
    raw->requestdata("POST", config.service + "/applepay.php", body);
}

void ChongZhiDialog::purchaseFailed() { UpdatedTransactions(1); }

// A restored purchase ends the busy state without a message and without a receipt check.
void ChongZhiDialog::purchaseRestored() { lockCell(false); }

} // namespace client
