#include "Information/SourceCopy.h"

namespace VeltraneUI::SourceCopy {

const LocalizedText title{"曆注來源", {}, "历注来源", "Sources", "暦注の出典", "역주(曆注) 출처"};
const LocalizedText heading{"這些結論從哪裡來", {}, "这些结论从哪里来", "Where these conclusions come from",
                            "これらの結論の出どころ", "이 결론의 출처"};
const LocalizedText sourceTextTitle{"底本", {}, "底本", "Source text", "底本", "저본"};
const LocalizedText traditionTitle{"流派立場", {}, "流派立场", "Which tradition", "流派の立場", "유파 입장"};
const LocalizedText limitsTitle{"能力邊界", {}, "能力边界", "What this app does not do", "本アプリが行わないこと",
                                "이 앱이 하지 않는 일"};
const LocalizedText contentKindsTitle{"兩類內容的驗證差異", {}, "两类内容的验证差异", "Two kinds of content",
                                      "2種類の内容の検証の違い", "두 종류 내용의 검증 차이"};
const LocalizedText astronomicalTitle{"天文事實項", {}, "天文事实项", "Astronomical facts", "天文の事実項目",
                                      "천문 사실 항목"};
const LocalizedText interpretiveTitle{"解釋性曆注項", {}, "解释性历注项", "Interpretive notes", "解釈的な暦注項目",
                                      "해석적 역주 항목"};
const LocalizedText holidaysTitle{"法定假日", {}, "法定假日", "Public holidays", "祝日・休日", "공휴일"};
const LocalizedText reportRow{"報告日期錯誤", {}, "报告日期错误", "Report a date error", "日付の誤りを報告", "날짜 오류 신고"};
const LocalizedText astronomicalItems{
    "農曆日期 · 二十四節氣 · 干支 · 月相月齡 · 日出日落", {}, "农历日期 · 二十四节气 · 干支 · 月相月龄 · 日出日落",
    "Lunar dates · the 24 solar terms · sexagenary pillars · moon phase · sunrise and sunset",
    "旧暦の日付 · 二十四節気 · 干支 · 月相・月齢 · 日の出・日の入り", "음력 날짜 · 24절기 · 간지 · 달의 위상·월령 · 일출·일몰"};
const LocalizedText interpretiveItems{
    "宜忌 · 神煞 · 十二時辰吉凶 · 今日評等", {}, "宜忌 · 神煞 · 十二时辰吉凶 · 今日评等",
    "Favourable/unfavourable notes · spirits · double-hour ratings · daily rating",
    "宜忌 · 神煞 · 十二時辰の吉凶 · 本日の評価", "의기(宜忌) · 신살 · 12시진 길흉 · 오늘의 등급"};
const LocalizedText mismatchIsBug{"算錯即為缺陷，請由下方入口報錯。", {}, "算错即为缺陷，请由下方入口报错。",
                                  "A mismatch is a bug — report it below.",
                                  "計算の誤りは不具合です。下の窓口からご報告ください。",
                                  "계산 오류는 결함입니다. 아래 창구에서 신고해 주십시오."};
const LocalizedText traditionNote{
    "不採坊間各家自訂的加權評分，不混編運勢、星座、解夢、開運商品。", {},
    "不采坊间各家自订的加权评分，不混编运势、星座、解梦、开运商品。",
    "No home-made weighted scoring, and no horoscopes, dream readings or fortune merchandise.",
    "坊間の各流派が独自に定めた加重評価は採用せず、運勢・星占い・夢占い・開運グッズを混ぜ込むこともしません。",
    "시중에서 각자 정한 가중 점수는 쓰지 않으며, 운세·별자리·꿈풀이·개운 상품을 섞지 않습니다."};
const LocalizedText limitsBody{
    "不做個性化命理、不做付費預測、不做轉運商品、不做擇日代客服務。", {},
    "不做个性化命理、不做付费预测、不做转运商品、不做择日代客服务。",
    "No personalised fortune-telling, no paid predictions, no luck-changing merchandise, no date-selection consulting.",
    "個人向けの占い、有料の予言、開運グッズ、日取り選びの代行サービスは行いません。",
    "개인 맞춤 운명 풀이, 유료 예측, 개운 상품, 택일 대행 서비스는 하지 않습니다."};
const LocalizedText declaredReference{
    "《欽定協紀辨方書》：清乾隆六年（1741）敕撰，三十六卷。本 App 以該書為所聲明的參照。\n\n建除與時辰黃黑道由本專案依起例自行推算，並與開源實現 cnlunar、lunar-python "
    "比對。神煞中有一部分由本專案依起例推算；另一部分的判定表是依 cnlunar 的實際輸出整理而成，對這一部分，與 cnlunar 的比對不具獨立性。宜忌的對照表（神煞所對應的宜忌、建除表、日干支表）與今日評等的等第表取自 "
    "cnlunar，尚未逐條對照原書核驗；書中至少有一條規則尚未實現。\n\n今日評等的三檔（上吉／中吉／平）由六等第（上・上次・中・中次・下・下下）映射而來；映射是本 App "
    "的編輯性設計，不是任何在世通書的評分。",
    {},
    "《钦定协纪辨方书》：清乾隆六年（1741）敕撰，三十六卷。本 App 以该书为所声明的参照。\n\n建除与时辰黄黑道由本项目依起例自行推算，并与开源实现 cnlunar、lunar-python "
    "比对。神煞中有一部分由本项目依起例推算；另一部分的判定表是依 cnlunar 的实际输出整理而成，对这一部分，与 cnlunar 的比对不具独立性。宜忌的对照表（神煞所对应的宜忌、建除表、日干支表）与今日评等的等第表取自 "
    "cnlunar，尚未逐条对照原书核验；书中至少有一条规则尚未实现。\n\n今日评等的三档（上吉／中吉／平）由六等第（上・上次・中・中次・下・下下）映射而来；映射是本 App "
    "的编辑性设计，不是任何在世通书的评分。",
    "Qinding Xieji Bianfang Shu, commissioned by imperial order in 1741, in 36 chapters. This app declares it as its "
    "reference.\n\nThe twelve day officers and the double-hour auspicious/inauspicious cycle are computed by this "
    "project from the book's rules, and compared with two open-source implementations, cnlunar and lunar-python. Some "
    "of the spirits are computed from the book's rules by this project; the rule tables of the others were compiled "
    "from cnlunar's actual output, so for those a comparison with cnlunar is not independent. The tables of "
    "favourable/unfavourable notes (what each spirit implies, the officer table, the day-pillar table) and the "
    "daily-rating grade table come from cnlunar and have not yet been checked line by line against the book; at "
    "least one rule in the book is not implemented.\n\nThe three daily ratings map from six grades (shang, shang-ci, "
    "zhong, zhong-ci, xia, xia-xia). The mapping is this app's own editorial design, not a score taken from any "
    "present-day almanac.",
    "『欽定協紀辨方書』：清の乾隆六年（1741年）に勅命により編纂された全三十六巻の書。本アプリはこの書を参照元として明示しています。\n\n建除と時辰の黄道・黒道は、本プロジェクトが起例に基づいて独自に算出し、"
    "オープンソース実装の cnlunar、lunar-python と照合しています。神煞の一部は本プロジェクトが起例に基づいて算出していますが、残りの判定表は cnlunar "
    "の実際の出力をもとに整理したものであり、この部分については cnlunar との照合に独立性はありません。宜忌の対照表（神煞に対応する宜忌、建除表、日干支表）と本日の評価の等第表は "
    "cnlunar から取ったもので、原書との一条ずつの照合はまだ行っていません。書中の規則のうち、少なくとも一つはまだ実装されていません。\n\n本日の評価の三段階（上吉／中吉／平）は、"
    "六等第（上・上次・中・中次・下・下下）から対応付けたものです。この対応付けは本アプリによる編集上の設計であり、現行のいずれかの通書による評価ではありません。",
    "『흠정협기변방서(欽定協紀辨方書)』: 청나라 건륭 6년(1741)에 칙명으로 편찬된 36권의 책입니다. 이 앱은 이 책을 참조 기준으로 밝히고 있습니다.\n\n"
    "건제(建除)와 시진의 황도·흑도는 본 프로젝트가 기례(起例)에 따라 자체적으로 산출하며, 오픈소스 구현인 cnlunar, lunar-python과 대조합니다. 신살 "
    "중 일부는 본 프로젝트가 기례에 따라 산출하고, 나머지의 판정표는 cnlunar의 실제 출력을 바탕으로 정리한 것이므로, 이 부분은 cnlunar와의 대조가 "
    "독립적이지 않습니다. 의기(宜忌) 대조표(신살에 대응하는 의기, 건제표, 일간지표)와 오늘의 등급의 등제표(等第表)는 cnlunar에서 가져온 것으로, "
    "아직 원서와 한 항목씩 대조하여 검증하지 않았습니다. 원서의 규칙 중 적어도 하나는 아직 구현되지 않았습니다.\n\n오늘의 등급 3단계(상길／중길／평)는 "
    "6등제(상·상차·중·중차·하·하하)에서 대응시킨 것입니다. 이 대응은 이 앱의 편집상 설계이며, 현행 어떤 통서의 평가도 아닙니다."};
const LocalizedText traditionBody{
    "以《協紀》為所聲明的參照（見上）。本 App 目前尚未按台灣、香港、澳門的通書體例分別呈現，也沒有拿繼成堂、真步堂等通書逐項對照過。",
    {},
    "以《协纪》为所声明的参照（见上）。本 App 目前尚未按台湾、香港、澳门的通书体例分别呈现，也没有拿继成堂、真步堂等通书逐项对照过。",
    "The Xieji is the declared reference (see above). This app does not yet present the notes separately for "
    "Taiwanese, Hong Kong and Macau almanac conventions, and has not been checked item by item against the "
    "Jichengtang or Zhenbutang almanacs.",
    "『協紀』を参照元として明示しています（上記参照）。本アプリは現在、台湾・香港・マカオの通書の体例に分けた表示にはまだ対応しておらず、継成堂・真歩堂などの通書と項目ごとに照合したこともありません。",
    "『협기(協紀)』를 참조 기준으로 밝히고 있습니다(위 참조). 이 앱은 아직 대만·홍콩·마카오의 통서 체례에 따라 나누어 보여 주지 않으며, "
    "계성당(繼成堂)·진보당(眞步堂) 등의 통서와 항목별로 대조한 적도 없습니다."};
const LocalizedText differenceCallout{
    "若本 App 的宜忌與您手上的農民曆不同，屬正常現象。各家曆書的底本與取捨本就不盡相同。",
    "若本 App 的宜忌與您手上的通勝不同，屬正常現象。各家通勝的底本與取捨本就不盡相同。",
    "若本 App 的宜忌与您手上的农民历或通胜不同，属正常现象。各家历书的底本与取舍本就不尽相同。",
    "If this app's notes differ from the almanac you own, that is expected — almanacs differ in their sources and "
    "choices.",
    "本アプリの宜忌がお手元の暦と異なっていても、それは正常なことです。暦書ごとに底本や取捨選択がもともと同じではありません。",
    "이 앱의 의기(宜忌)가 갖고 계신 책력과 다르더라도 정상입니다. 책력마다 저본과 취사선택이 본래 같지 않습니다."};
const LocalizedText differenceNote{
    "各家通書的底本、鋪注取捨、年神起算點不盡相同；我們只對「忠實於所聲明的底本」負責，不對「與某一本市售曆書一致」負責。",
    {},
    "各家通书的底本、铺注取舍、年神起算点不尽相同；我们只对「忠实于所声明的底本」负责，不对「与某一本市售历书一致」负责。",
    "Almanacs differ in source text, posting choices and where the year's spirits start. We are accountable for "
    "fidelity to the source we declare — not for agreeing with any particular printed almanac.",
    "通書ごとに底本、鋪注の取捨、年神の起算点は同じではありません。私たちが責任を負うのは「明示した底本に忠実であること」であり、「市販の特定の暦書と一致すること」ではありません。",
    "통서마다 저본, 포주(鋪注)의 취사, 연신(年神)의 기산점이 조금씩 다릅니다. 저희는 「밝힌 저본에 충실함」에 책임을 지며, 「시판되는 특정 책력과의 "
    "일치」에는 책임지지 않습니다."};
const LocalizedText interpretiveBody{
    "這類內容屬傳統說法，不是可證實的事實；本 App 不以「與某一本市售曆書一致」為準。具名的宜忌事項可點開，查看當日經過哪幾步推算。",
    {},
    "这类内容属传统说法，不是可证实的事实；本 App 不以「与某一本市售历书一致」为准。具名的宜忌事项可点开，查看当日经过哪几步推算。",
    "These are traditional interpretation, not verifiable fact, and are not judged by agreement with any particular "
    "printed almanac. Named favourable/unfavourable items can be opened to see the steps that produced them.",
    "この種の内容は伝統的な説であり、検証可能な事実ではありません。本アプリは「市販の特定の暦書と一致するか」を基準にしていません。名前のある宜忌の項目はタップして開くと、その日にどの手順を経て推算されたかを確認できます。",
    "이런 내용은 전통적인 설이며 검증 가능한 사실이 아닙니다. 이 앱은 「시판되는 특정 책력과의 일치」를 기준으로 삼지 않습니다. 이름이 있는 "
    "의기(宜忌) 항목은 눌러서 그날 어떤 단계를 거쳐 산출되었는지 볼 수 있습니다."};

namespace {

constexpr LocalizedText reportNoteText{
    "報錯走系統郵件，預填日期、時區、地區、語言、版本與引擎年份範圍；郵件由你自己的信箱寄出，不經過我們的伺服器。支援信箱 {}。",
    {},
    "报错走系统邮件，预填日期、时区、地区、语言、版本与引擎年份范围；邮件由你自己的邮箱发出，不经过我们的服务器。支持信箱 {}。",
    "Reports go through your mail app with the date, time zone, region, language, version and engine year range "
    "pre-filled. The email is sent from your own account and does not pass through our server. Write to {}",
    "報告はシステムのメールで送られ、日付・タイムゾーン・地域・言語・バージョン・エンジンの対応年範囲があらかじめ入力されます。メールはご自身のメールアカウントから送信され、私たちのサーバーを経由しません。サポート用メールアドレス：{}",
    "신고는 시스템 메일로 보내며 날짜, 시간대, 지역, 언어, 버전, 엔진 연도 범위가 미리 입력됩니다. 메일은 사용자 본인의 메일 계정에서 발송되며 "
    "저희 서버를 거치지 않습니다. 지원 이메일: {}"};

} // namespace

std::string reportNote(Language language, std::string_view supportAddress)
{
    return fillIn(reportNoteText(language), supportAddress);
}

} // namespace VeltraneUI::SourceCopy
