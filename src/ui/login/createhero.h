#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/VzDialog.h"

namespace client {

// Role creation (layout "createhero"): one of three jobs and two sexes, the
// hero picture, a random name from the name tables or a typed one, the name
// checks (glyphs of the role-name font, forbidden characters, seven
// characters) and the create request (message 300).
class createhero : public VzDialog {
public:
    static constexpr int MAX_CHAR = 7;
    static constexpr const char* MISSING_GLYPHS_TEXT = "存在不允许使用的字符:";

    static inline std::shared_ptr<createhero> instance;
    static createhero& getme();

    int m_nJob = -1;
    // The hero effects are set up for the shown job and sex.
    bool m_bIsLoaded = false;
    int m_nSex = -1;
    std::string m_strSelectName;
    bool m_bLockname = false;
    std::vector<std::string> m_cSurname, m_cManname, m_cWomanname;

    // The random draws (uniform in [0, 1)); tests replace it.
    static inline std::function<double()> random;
    // The font role names are drawn in; the glyph check asks it.
    static constexpr const char* NAME_FONT = "msyh";

    void LoadokInit() override;
    void initSelect();
    // A job button: the job, its pictures and effects, then the hero picture.
    void setJob(int job);
    // A sex panel: the sex, its pictures and name, the hero picture, and the
    // effects when the sex changed.
    void setSex(int sex);
    void randomName();
    std::string drawName(int sex);
    // The name without the characters the font lacks, after an alert naming them.
    static std::string testNameValid(const std::string& name);
    // The create button; false when nothing was sent.
    bool onCreate();
    void onBack();
    void loadweaponMagic();
    std::string nameFieldText() const;
    void typeName(const std::string& text);
    void dispose() override;

private:
    void showJob();
    void showSex();
    void showHeroPicture();

    bool built_ = false;
};

} // namespace client
