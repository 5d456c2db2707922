/*
 * Holds the six-language wording that explains how the almanac rules move an activity on and off
 * the day's favourable and unfavourable lists, and assembles it into display lines. Fixed
 * sentences are constants picked by language; rule and origin rows are found by their position in
 * the engine's case list, so row order matters. For one step, subjectLabel turns the trace's raw
 * cause into readable text, and its optional result has the form effectLine takes to join cause,
 * effect and word through a template of the language. The code keeps no mutable state of its own,
 * so calls may come in any order.
 */
#include "DayPresentation/RuleChainCopy.h"

#include "DayPresentation/AlmanacRuleChain.h"
#include "Foundation/ChineseNumeral.h"
#include "Foundation/NumberedFillIn.h"
#include "Foundation/ScriptConversion.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/YongshiVocabulary.h>

#include <algorithm>

namespace VeltraneUI::RuleChainCopy {

using CalendarCore::RuleTrace::Origin;
using CalendarCore::RuleTrace::Rule;

// One sentence per engine rule, in the engine's rule order. Text columns: zh-Hant, zh-HK (empty: as
// zh-Hant), zh-Hans, en, ja, ko.
constexpr std::array<RuleText, 55> ruleTexts{{
    {Rule::seedOfficer,
     {"建除十二神各有所宜所忌，先照值日之神取初值。", "",
      "建除十二神各有所宜所忌，先照值日之神取初值。",
      "Each of the twelve day-officers carries its own favourable and unfavourable items; these seed the lists.",
      "建除十二神にはそれぞれ宜と忌があり、まずその日の値神に従って初期値を取ります。",
      "건제십이신(建除十二神)에는 각각 길(宜)과 흉(忌)이 있으며, 먼저 그날의 치신(值神)에 따라 초깃값을 정합니다."}},
    {Rule::seedDayPillar,
     {"日干與日支各有所宜所忌，一併取為初值。", "",
      "日干与日支各有所宜所忌，一并取为初值。",
      "The day's stem and branch each carry their own items; these are seeded too.",
      "日の干と支にもそれぞれ宜と忌があり、これも初期値に加えます。",
      "일간(日干)과 일지(日支)에도 각각 길(宜)과 흉(忌)이 있으며, 이것도 초깃값에 더합니다."}},
    {Rule::seedSpirit,
     {"此神煞今日值日，其所宜所忌取為初值。", "",
      "此神煞今日值日，其所宜所忌取为初值。",
      "This spirit is on duty today, so the items it carries are seeded into the lists.",
      "この神煞が本日に当たるため、その宜と忌を初期値に加えます。",
      "이 신살이 오늘에 해당하므로, 그 길(宜)과 흉(忌)을 초깃값에 더합니다."}},
    {Rule::c11Fishing,
     {"雨水後、立夏前，逢執、危、收日，宜取魚。", "",
      "雨水后、立夏前，逢执、危、收日，宜取鱼。",
      "Between Rain Water and the start of summer, fishing is favourable on certain day-officers.",
      "雨水の後、立夏の前に執・危・収の日に当たれば、取魚を宜とします。",
      "우수 뒤 입하 전에 집(執)·위(危)·수(收)일이면 고기잡이(取魚)를 길(宜)로 합니다."}},
    {Rule::c11Hunting,
     {"霜降後、立春前，逢執、危、收日，宜畋獵。", "",
      "霜降后、立春前，逢执、危、收日，宜畋猎。",
      "Between Frost's Descent and the start of spring, hunting is favourable on certain day-officers.",
      "霜降の後、立春の前に執・危・収の日に当たれば、畋猟を宜とします。",
      "상강 뒤 입춘 전에 집(執)·위(危)·수(收)일이면 사냥(畋獵)을 길(宜)로 합니다."}},
    {Rule::c11Felling,
     {"立冬後、立春前，逢危日，或日支為午、申者，宜伐木。", "",
      "立冬后、立春前，逢危日，或日支为午、申者，宜伐木。",
      "Between the start of winter and the start of spring, felling timber is favourable on the Danger officer and on wu/shen days.",
      "立冬の後、立春の前に危の日、または日支が午・申の日に当たれば、伐木を宜とします。",
      "입동 뒤 입춘 전에 위(危)일이거나 일지가 오(午)·신(申)인 날이면 벌목(伐木)을 길(宜)로 합니다."}},
    {Rule::c11Nails,
     {"農曆初一、初六、十五、十九、廿一、廿三，忌整手足甲。", "",
      "农历初一、初六、十五、十九、廿一、廿三，忌整手足甲。",
      "Trimming nails is unfavourable on the 1st, 6th, 15th, 19th, 21st and 23rd of the lunar month.",
      "旧暦の一日・六日・十五日・十九日・二十一日・二十三日は、整手足甲を忌とします。",
      "음력 1일·6일·15일·19일·21일·23일에는 손발톱 깎기(整手足甲)를 흉(忌)으로 합니다."}},
    {Rule::c11Grooming,
     {"農曆十二、十五，忌整容、剃頭。", "",
      "农历十二、十五，忌整容、剃头。",
      "Grooming and haircuts are unfavourable on the 12th and 15th of the lunar month.",
      "旧暦の十二日・十五日は、整容と剃頭を忌とします。",
      "음력 12일과 15일에는 몸단장(整容)과 머리 깎기(剃頭)를 흉(忌)으로 합니다."}},
    {Rule::c11Medicine,
     {"逢朔、上弦、望、下弦及農曆十五，忌求醫療病。", "",
      "逢朔、上弦、望、下弦及农历十五，忌求医疗病。",
      "Seeking treatment is unfavourable on the 15th and at new, quarter and full moon.",
      "朔・上弦・望・下弦の日と旧暦十五日は、求医療病を忌とします。",
      "삭·상현·망·하현의 날과 음력 15일에는 치료받기(求醫療病)를 흉(忌)으로 합니다."}},
    {Rule::gradeAllInauspicious,
     {"凶疊大凶，諸事皆忌。", "",
      "凶叠大凶，诸事皆忌。",
      "Unfavourable upon unfavourable: nothing is favourable today.",
      "凶に大凶が重なり、諸事皆忌とします。",
      "흉에 대흉이 겹쳐 모든 일을 흉(忌)으로 합니다."}},
    {Rule::gradeFollowBadNotGood,
     {"凶神勝吉，從忌不從宜：宜忌兩見之事只注忌。", "",
      "凶神胜吉，从忌不从宜：宜忌两见之事只注忌。",
      "The unfavourable spirits prevail: items on both lists keep only the unfavourable side.",
      "凶神が吉に勝るため従忌不従宜とし、宜と忌の両方にある項目は忌だけに記載します。",
      "흉신이 길을 이기므로 종기부종의(從忌不從宜)로 하여, 길(宜)과 흉(忌)에 모두 있는 항목은 흉(忌)에만 표기합니다."}},
    {Rule::gradeFollowBoth,
     {"吉凶相抵，從宜亦從忌：宜忌兩見之事兩邊皆不注。", "",
      "吉凶相抵，从宜亦从忌：宜忌两见之事两边皆不注。",
      "Favourable and unfavourable cancel: items on both lists are dropped from both.",
      "吉と凶が相殺するため従宜亦従忌とし、宜と忌の両方にある項目はどちらにも記載しません。",
      "길과 흉이 서로 상쇄되므로 종의역종기(從宜亦從忌)로 하여, 길(宜)과 흉(忌)에 모두 있는 항목은 어느 쪽에도 표기하지 않습니다."}},
    {Rule::gradeFollowGoodNotBad,
     {"吉神勝凶，從宜不從忌：宜忌兩見之事只注宜。", "",
      "吉神胜凶，从宜不从忌：宜忌两见之事只注宜。",
      "The favourable spirits prevail: items on both lists keep only the favourable side.",
      "吉神が凶に勝るため従宜不従忌とし、宜と忌の両方にある項目は宜だけに記載します。",
      "길신이 흉을 이기므로 종의부종기(從宜不從忌)로 하여, 길(宜)과 흉(忌)에 모두 있는 항목은 길(宜)에만 표기합니다."}},
    {Rule::proclamationOverlap,
     {"宣政事與布政事同宜者，只注宣政事。", "",
      "宣政事与布政事同宜者，只注宣政事。",
      "When both forms of promulgating policy are favourable, only the fuller one is posted.",
      "宣政事と布政事がともに宜のときは、宣政事だけを記載します。",
      "선정사(宣政事)와 포정사(布政事)가 함께 길(宜)이면 선정사만 표기합니다."}},
    {Rule::buildingOverlap,
     {"營建與修宮室同宜者，只注營建。", "",
      "营建与修宫室同宜者，只注营建。",
      "When both building and repairing quarters are favourable, only building is posted.",
      "営建と修宮室がともに宜のときは、営建だけを記載します。",
      "영건(營建)과 수궁실(修宮室)이 함께 길(宜)이면 영건만 표기합니다."}},
    {Rule::virtueUnban,
     {"凡德合、赦願、月恩、四相、時德等日，不注忌進人口、安床、經絡、醞釀、開市、立券交易、納財、開倉、出貨財。", "",
      "凡德合、赦愿、月恩、四相、时德等日，不注忌进人口、安床、经络、酝酿、开市、立券交易、纳财、开仓、出货财。",
      "On days bearing these benevolent spirits, nine kinds of business are not posted as unfavourable.",
      "徳合・赦願・月恩・四相・時徳などの日は、進人口・安床・経絡・醞醸・開市・立券交易・納財・開倉・出貨財を忌に記載しません。",
      "덕합(德合)·사원(赦願)·월은(月恩)·사상(四相)·시덕(時德) 등이 있는 날에는 진인구·안상·경락·온양·개시·입권교역·납재·개창·출화재를 흉(忌)으로 표기하지 않습니다."}},
    {Rule::virtuePinBack,
     {"德神本身所忌之事，雖逢德日仍注忌。", "",
      "德神本身所忌之事，虽逢德日仍注忌。",
      "Items that stay unfavourable even under a benevolent spirit are posted back.",
      "徳神そのものが忌む項目は、徳の日であっても忌に戻して記載します。",
      "덕신(德神) 자체가 꺼리는 항목은 덕일(德日)이라도 다시 흉(忌)으로 표기합니다."}},
    {Rule::tabooSacrifice,
     {"天狗日、寅日忌祭祀，亦不注宜祭祀、祈福、求嗣。", "",
      "天狗日、寅日忌祭祀，亦不注宜祭祀、祈福、求嗣。",
      "On Heavenly Dog days and yin days, offerings are unfavourable and related blessings are not posted.",
      "天狗の日と寅の日は祭祀を忌とし、祭祀・祈福・求嗣を宜に記載しません。",
      "천구(天狗)일과 인(寅)일에는 제사(祭祀)를 흉(忌)으로 하고, 제사·기복(祈福)·구사(求嗣)를 길(宜)로 표기하지 않습니다."}},
    {Rule::tabooWell,
     {"卯日忌穿井，亦不注宜穿井、開渠。", "",
      "卯日忌穿井，亦不注宜穿井、开渠。",
      "On mao days, digging a well is unfavourable and cutting a channel is not posted.",
      "卯の日は穿井を忌とし、穿井・開渠を宜に記載しません。",
      "묘(卯)일에는 우물 파기(穿井)를 흉(忌)으로 하고, 우물 파기와 도랑 내기(開渠)를 길(宜)로 표기하지 않습니다."}},
    {Rule::tabooDitch,
     {"壬日忌開渠，亦不注宜開渠、穿井。", "",
      "壬日忌开渠，亦不注宜开渠、穿井。",
      "On ren days, cutting a channel is unfavourable and digging a well is not posted.",
      "壬の日は開渠を忌とし、開渠・穿井を宜に記載しません。",
      "임(壬)일에는 도랑 내기(開渠)를 흉(忌)으로 하고, 도랑 내기와 우물 파기(穿井)를 길(宜)로 표기하지 않습니다."}},
    {Rule::tabooTravel,
     {"巳日忌出行，亦不注宜出行、出師、遣使。", "",
      "巳日忌出行，亦不注宜出行、出师、遣使。",
      "On si days, travel is unfavourable and setting out is not posted.",
      "巳の日は出行を忌とし、出行・出師・遣使を宜に記載しません。",
      "사(巳)일에는 출행(出行)을 흉(忌)으로 하고, 출행·출사(出師)·견사(遣使)를 길(宜)로 표기하지 않습니다."}},
    {Rule::tabooBanquet,
     {"酉日忌宴會，亦不注宜宴會、慶賜、賞賀。", "",
      "酉日忌宴会，亦不注宜宴会、庆赐、赏贺。",
      "On you days, banquets are unfavourable and celebrations are not posted.",
      "酉の日は宴会を忌とし、宴会・慶賜・賞賀を宜に記載しません。",
      "유(酉)일에는 잔치(宴會)를 흉(忌)으로 하고, 잔치·경사(慶賜)·상하(賞賀)를 길(宜)로 표기하지 않습니다."}},
    {Rule::tabooHaircut,
     {"丁日忌剃頭，亦不注宜剃頭、整容。", "",
      "丁日忌剃头，亦不注宜剃头、整容。",
      "On ding days, haircuts are unfavourable and grooming is not posted.",
      "丁の日は剃頭を忌とし、剃頭・整容を宜に記載しません。",
      "정(丁)일에는 머리 깎기(剃頭)를 흉(忌)으로 하고, 머리 깎기와 몸단장(整容)을 길(宜)로 표기하지 않습니다."}},
    {Rule::virtueStillTaboo,
     {"雖吉足勝凶、從宜不從忌，德神所忌之事仍注忌。", "",
      "虽吉足胜凶、从宜不从忌，德神所忌之事仍注忌。",
      "Even when the favourable side prevails, items that stay unfavourable under a benevolent spirit are posted back.",
      "吉が凶に勝り従宜不従忌となる日でも、徳神が忌む項目は忌に戻して記載します。",
      "길이 흉을 이겨 종의부종기(從宜不從忌)인 날에도, 덕신(德神)이 꺼리는 항목은 다시 흉(忌)으로 표기합니다."}},
    {Rule::offsetPinBack,
     {"雖宜忌相抵，德神所忌之事仍注忌。", "",
      "虽宜忌相抵，德神所忌之事仍注忌。",
      "Even when the two sides cancel, items that stay unfavourable under a benevolent spirit are posted back.",
      "宜と忌が相殺する日でも、徳神が忌む項目は忌に戻して記載します。",
      "길(宜)과 흉(忌)이 상쇄되는 날에도, 덕신(德神)이 꺼리는 항목은 다시 흉(忌)으로 표기합니다."}},
    {Rule::offsetHeir,
     {"宜忌相抵之日，不忌祈福者，亦不注忌求嗣。", "",
      "宜忌相抵之日，不忌祈福者，亦不注忌求嗣。",
      "When the two sides cancel, praying for blessings is not posted as unfavourable, and neither is praying for an heir.",
      "宜と忌が相殺する日に祈福が忌でなければ、求嗣も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 기복(祈福)이 흉(忌)이 아니면 구사(求嗣)도 흉으로 표기하지 않습니다."}},
    {Rule::offsetBetrothal,
     {"宜忌相抵之日，不忌結婚姻者，冠帶、納采、嫁娶、進人口亦不注忌。", "",
      "宜忌相抵之日，不忌结婚姻者，冠带、纳采、嫁娶、进人口亦不注忌。",
      "When the two sides cancel and betrothal is not unfavourable, the related marriage rites are not posted either.",
      "宜と忌が相殺する日に結婚姻が忌でなければ、冠帯・納采・嫁娶・進人口も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 결혼인(結婚姻)이 흉(忌)이 아니면 관대·납채·가취·진인구도 흉으로 표기하지 않습니다."}},
    {Rule::offsetWedding,
     {"宜忌相抵之日，不忌嫁娶者，冠帶、納采、結婚姻、進人口、搬移、安床亦不注忌。", "",
      "宜忌相抵之日，不忌嫁娶者，冠带、纳采、结婚姻、进人口、搬移、安床亦不注忌。",
      "When the two sides cancel and the wedding is not unfavourable, the related rites and household moves are not posted either.",
      "宜と忌が相殺する日に嫁娶が忌でなければ、冠帯・納采・結婚姻・進人口・搬移・安床も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 가취(嫁娶)가 흉(忌)이 아니면 관대·납채·결혼인·진인구·반이·안상도 흉으로 표기하지 않습니다."}},
    {Rule::pigDayWedding,
     {"亥日仍忌嫁娶，只注此一事。", "",
      "亥日仍忌嫁娶，只注此一事。",
      "On hai days the wedding stays unfavourable, and only that item is posted.",
      "亥の日は嫁娶をなお忌とし、この一項目だけを記載します。",
      "해(亥)일에는 가취(嫁娶)를 여전히 흉(忌)으로 하며, 이 한 항목만 표기합니다."}},
    {Rule::offsetBed,
     {"宜忌相抵之日，不忌搬移者，亦不注忌安床。", "",
      "宜忌相抵之日，不忌搬移者，亦不注忌安床。",
      "When the two sides cancel and moving house is not unfavourable, installing a bed is not posted either.",
      "宜と忌が相殺する日に搬移が忌でなければ、安床も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 반이(搬移)가 흉(忌)이 아니면 안상(安床)도 흉으로 표기하지 않습니다."}},
    {Rule::offsetMove,
     {"不忌安床者，亦不注忌搬移。", "",
      "不忌安床者，亦不注忌搬移。",
      "And when installing a bed is not unfavourable, moving house is not posted either.",
      "安床が忌でなければ、搬移も忌に記載しません。",
      "안상(安床)이 흉(忌)이 아니면 반이(搬移)도 흉으로 표기하지 않습니다."}},
    {Rule::offsetGrooming,
     {"宜忌相抵之日，不忌解除者，整容、剃頭、整手足甲亦不注忌。", "",
      "宜忌相抵之日，不忌解除者，整容、剃头、整手足甲亦不注忌。",
      "When the two sides cancel and cleansing rites are not unfavourable, grooming is not posted either.",
      "宜と忌が相殺する日に解除が忌でなければ、整容・剃頭・整手足甲も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 해제(解除)가 흉(忌)이 아니면 몸단장·머리 깎기·손발톱 깎기도 흉으로 표기하지 않습니다."}},
    {Rule::offsetRepairs,
     {"宜忌相抵之日，修造或豎柱上樑不忌者，修宮室、繕城郭、築堤防、修倉庫、鼓鑄、苫蓋、修置產室、安碓磑、修飾垣牆、平治道塗、破屋壞垣、補垣、塞穴等附帶工事亦不注忌。", "",
      "宜忌相抵之日，修造或竖柱上梁不忌者，修宫室、缮城郭、筑堤防、修仓库、鼓铸、苫盖、修置产室、安碓硙、修饰垣墙、平治道涂、破屋坏垣、补垣、塞穴等附带工事亦不注忌。",
      "When the two sides cancel and the main building works are not unfavourable, the dependent works are not posted either.",
      "宜と忌が相殺する日に修造または豎柱上梁が忌でなければ、修宮室・繕城郭・築堤防・修倉庫・鼓鋳・苫蓋・修置産室・安碓磑・修飾垣牆・平治道塗・破屋壊垣・補垣・塞穴などの付随する工事も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 수조(修造)나 수주상량(豎柱上樑)이 흉(忌)이 아니면, 궁실 수리·성곽 보수·제방 쌓기·창고 수리·보원·색혈 등 딸린 공사도 흉으로 표기하지 않습니다."}},
    {Rule::offsetMarket,
     {"宜忌相抵之日，不忌開市者，立券交易、納財、開倉、出貨財亦不注忌。", "",
      "宜忌相抵之日，不忌开市者，立券交易、纳财、开仓、出货财亦不注忌。",
      "When the two sides cancel and opening for trade is not unfavourable, the dependent commerce is not posted either.",
      "宜と忌が相殺する日に開市が忌でなければ、立券交易・納財・開倉・出貨財も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 개시(開市)가 흉(忌)이 아니면 입권교역·납재·개창·출화재도 흉으로 표기하지 않습니다."}},
    {Rule::offsetWealth,
     {"不忌納財者，立券交易、開市亦不注忌。", "",
      "不忌纳财者，立券交易、开市亦不注忌。",
      "And when receiving wealth is not unfavourable, the other two are not posted either.",
      "納財が忌でなければ、立券交易・開市も忌に記載しません。",
      "납재(納財)가 흉(忌)이 아니면 입권교역·개시도 흉으로 표기하지 않습니다."}},
    {Rule::offsetContract,
     {"不忌立券交易者，納財、開市、開倉、出貨財亦不注忌。", "",
      "不忌立券交易者，纳财、开市、开仓、出货财亦不注忌。",
      "And when contracts are not unfavourable, the rest of the commerce group is not posted either.",
      "立券交易が忌でなければ、納財・開市・開倉・出貨財も忌に記載しません。",
      "입권교역(立券交易)이 흉(忌)이 아니면 납재·개시·개창·출화재도 흉으로 표기하지 않습니다."}},
    {Rule::offsetHerding,
     {"宜忌相抵之日，不忌牧養者，亦不注忌納畜。", "",
      "宜忌相抵之日，不忌牧养者，亦不注忌纳畜。",
      "When the two sides cancel and herding is not unfavourable, taking in livestock is not posted either.",
      "宜と忌が相殺する日に牧養が忌でなければ、納畜も忌に記載しません。",
      "길(宜)과 흉(忌)이 상쇄되는 날에 목양(牧養)이 흉(忌)이 아니면 납축(納畜)도 흉으로 표기하지 않습니다."}},
    {Rule::offsetLivestock,
     {"不忌納畜者，亦不注忌牧養。", "",
      "不忌纳畜者，亦不注忌牧养。",
      "And when taking in livestock is not unfavourable, herding is not posted either.",
      "納畜が忌でなければ、牧養も忌に記載しません。",
      "납축(納畜)이 흉(忌)이 아니면 목양(牧養)도 흉으로 표기하지 않습니다."}},
    {Rule::burialBlocksExhumation,
     {"宜安葬者，不注忌啟攢。", "",
      "宜安葬者，不注忌启攒。",
      "When burial is favourable, exhumation is not posted as unfavourable.",
      "安葬が宜であれば、啓攢を忌に記載しません。",
      "안장(安葬)이 길(宜)이면 계찬(啓攢)을 흉(忌)으로 표기하지 않습니다."}},
    {Rule::exhumationBlocksBurial,
     {"宜啟攢者，不注忌安葬。", "",
      "宜启攒者，不注忌安葬。",
      "And when exhumation is favourable, burial is not posted as unfavourable.",
      "啓攢が宜であれば、安葬を忌に記載しません。",
      "계찬(啓攢)이 길(宜)이면 안장(安葬)을 흉(忌)으로 표기하지 않습니다."}},
    {Rule::edictBlocksFavour,
     {"忌詔命公卿或招賢者，不注宜施恩、舉正直。", "",
      "忌诏命公卿或招贤者，不注宜施恩、举正直。",
      "When appointments are unfavourable, granting favour and promoting the upright are not posted.",
      "詔命公卿または招賢が忌であれば、施恩・挙正直を宜に記載しません。",
      "조명공경(詔命公卿)이나 초현(招賢)이 흉(忌)이면 시은(施恩)·거정직(擧正直)을 길(宜)로 표기하지 않습니다."}},
    {Rule::favourBlocksEdict,
     {"忌施恩或舉正直者，不注宜詔命公卿、招賢。", "",
      "忌施恩或举正直者，不注宜诏命公卿、招贤。",
      "And when granting favour is unfavourable, appointments are not posted.",
      "施恩または挙正直が忌であれば、詔命公卿・招賢を宜に記載しません。",
      "시은(施恩)이나 거정직(擧正直)이 흉(忌)이면 조명공경(詔命公卿)·초현(招賢)을 길(宜)로 표기하지 않습니다."}},
    {Rule::wangwangPolicy,
     {"往亡日，宜宣政事者改注布政事。", "",
      "往亡日，宜宣政事者改注布政事。",
      "On a Wangwang day, the fuller form of promulgating policy is replaced by the lesser one.",
      "往亡の日は、宜の宣政事を布政事に改めて記載します。",
      "왕망(往亡)일에는 길(宜)의 선정사(宣政事)를 포정사(布政事)로 바꾸어 표기합니다."}},
    {Rule::yueyanPolicy,
     {"月厭日，不注宜頒詔、施恩、招賢、舉正直、宣政事。", "",
      "月厌日，不注宜颁诏、施恩、招贤、举正直、宣政事。",
      "On a Yueyan day, the court acts are not posted as favourable.",
      "月厭の日は、頒詔・施恩・招賢・挙正直・宣政事を宜に記載しません。",
      "월염(月厭)일에는 반조·시은·초현·거정직·선정사를 길(宜)로 표기하지 않습니다."}},
    {Rule::yueyanBroadPolicy,
     {"月厭日，改注宜布政事。", "",
      "月厌日，改注宜布政事。",
      "And the fuller form of promulgating policy is replaced by the lesser one.",
      "月厭の日は、代わりに布政事を宜に記載します。",
      "월염(月厭)일에는 대신 포정사(布政事)를 길(宜)로 표기합니다."}},
    {Rule::yueyanWallRepair,
     {"月厭日，注忌補垣。", "",
      "月厌日，注忌补垣。",
      "Repairing a wall is posted as unfavourable.",
      "月厭の日は、補垣を忌に記載します。",
      "월염(月厭)일에는 담 보수(補垣)를 흉(忌)으로 표기합니다."}},
    {Rule::yueyanSealHole,
     {"月厭日又逢土府、土符、地囊者，不注宜塞穴。", "",
      "月厌日又逢土府、土符、地囊者，不注宜塞穴。",
      "And with the earth spirits present, stopping up a hole is not posted as favourable.",
      "月厭の日に土府・土符・地嚢が重なれば、塞穴を宜に記載しません。",
      "월염(月厭)일에 토부(土府)·토부(土符)·지낭(地囊)이 겹치면 구멍 막기(塞穴)를 길(宜)로 표기하지 않습니다."}},
    {Rule::openOfficerBurial,
     {"開日不注宜破土、安葬、啟攢。", "",
      "开日不注宜破土、安葬、启攒。",
      "On an Open day, breaking ground, burial and exhumation are not posted as favourable.",
      "開の日は、破土・安葬・啓攢を宜に記載しません。",
      "개(開)일에는 파토(破土)·안장(安葬)·계찬(啓攢)을 길(宜)로 표기하지 않습니다."}},
    {Rule::fourTaboosBurial,
     {"四忌、四窮日，只注忌安葬，並不注宜破土、啟攢。", "",
      "四忌、四穷日，只注忌安葬，并不注宜破土、启攒。",
      "On Four Taboos and Four Exhaustions days, only burial is posted as unfavourable.",
      "四忌・四窮の日は安葬だけを忌に記載し、破土・啓攢は宜に記載しません。",
      "사기(四忌)·사궁(四窮)일에는 안장(安葬)만 흉(忌)으로 표기하고, 파토(破土)·계찬(啓攢)은 길(宜)로 표기하지 않습니다."}},
    {Rule::mingfeiGroundbreaking,
     {"又逢鳴吠、鳴吠對者，不注宜破土、啟攢。", "",
      "又逢鸣吠、鸣吠对者，不注宜破土、启攒。",
      "And with the Mingfei spirits present, breaking ground and exhumation are not posted as favourable.",
      "さらに鳴吠・鳴吠対が重なれば、破土・啓攢を宜に記載しません。",
      "여기에 명폐(鳴吠)·명폐대(鳴吠對)가 겹치면 파토(破土)·계찬(啓攢)을 길(宜)로 표기하지 않습니다."}},
    {Rule::allClearDay,
     {"二月甲戌、四月丙申、六月甲子、七月戊申、八月庚辰、九月辛卯、十月甲子、十二月甲子，諸事不忌。", "",
      "二月甲戌、四月丙申、六月甲子、七月戊申、八月庚辰、九月辛卯、十月甲子、十二月甲子，诸事不忌。",
      "On the eight specific stem-branch days listed for their lunar months, nothing is posted as unfavourable.",
      "旧暦二月の甲戌、四月の丙申、六月の甲子、七月の戊申、八月の庚辰、九月の辛卯、十月の甲子、十二月の甲子の日は、諸事不忌とします。",
      "음력 2월 갑술·4월 병신·6월 갑자·7월 무신·8월 경진·9월 신묘·10월 갑자·12월 갑자일에는 「모든 일에 꺼림 없음(諸事不忌)」으로 합니다."}},
    {Rule::virtuePairAllClear,
     {"歲德合、月德合、天德合遇天赦、天願者，諸事不忌。", "",
      "岁德合、月德合、天德合遇天赦、天愿者，诸事不忌。",
      "When a Harmony-of-Virtue spirit meets Pardon or Wish, nothing is posted as unfavourable.",
      "歳徳合・月徳合・天徳合が天赦・天願と重なれば、諸事不忌とします。",
      "세덕합·월덕합·천덕합이 천사(天赦)·천원(天願)과 만나면 「모든 일에 꺼림 없음(諸事不忌)」으로 합니다."}},
    {Rule::dedupe,
     {"宜忌兩見之事，撤出宜列，只留忌。", "",
      "宜忌两见之事，撤出宜列，只留忌。",
      "An item left on both lists is dropped from the favourable one.",
      "宜と忌の両方に残った項目は宜の欄から外し、忌だけを残します。",
      "길(宜)과 흉(忌)에 모두 남은 항목은 길 목록에서 빼고 흉(忌)만 남깁니다."}},
    {Rule::emptyInauspicious,
     {"忌列無可注者，注「諸事不忌」。", "",
      "忌列无可注者，注「诸事不忌」。",
      "With nothing left to post as unfavourable, the day is marked as having no taboos.",
      "忌の欄に記載するものがなければ、「諸事不忌」と記載します。",
      "흉(忌) 목록에 표기할 것이 없으면 「모든 일에 꺼림 없음(諸事不忌)」으로 표기합니다."}},
    {Rule::emptyAuspicious,
     {"宜列無可注者，注「諸事不宜」。", "",
      "宜列无可注者，注「诸事不宜」。",
      "With nothing left to post as favourable, the day is marked as having nothing favourable.",
      "宜の欄に記載するものがなければ、「諸事不宜」と記載します。",
      "길(宜) 목록에 표기할 것이 없으면 「마땅한 일 없음(諸事不宜)」으로 표기합니다."}},
}};

// In the order of the rule families: officer table, day-pillar table, spirit table, seasonal
// chapter, grading, posting chapter.
constexpr std::array<OriginLabel, 6> originLabels{{
    {Origin::officerTable,
     {"建除十二神所宜忌", "", "建除十二神所宜忌", "What each of the twelve day-officers favours", "建除十二神の宜忌",
      "건제십이신(建除十二神)의 의기(宜忌)"}},
    {Origin::dayPillarTable,
     {"日干支所宜忌", "", "日干支所宜忌", "What the day's stem and branch favour", "日干支の宜忌", "일간지의 의기(宜忌)"}},
    {Origin::spiritTable,
     {"神煞所宜忌", "", "神煞所宜忌", "What each spirit favours", "神煞の宜忌", "신살의 의기(宜忌)"}},
    {Origin::chapter11,
     {"時令與農曆日起例", "", "时令与农历日起例", "Rules keyed to the season and the lunar day", "時令と旧暦の日による起例",
      "시령과 음력 날짜에 따른 기례(起例)"}},
    {Origin::grading,
     {"鋪注條例 · 等第與取捨", "", "铺注条例 · 等第与取舍", "Posting rules — the day's rating and what it keeps",
      "鋪注条例 · 等第と取捨", "포주(鋪注) 조례 · 등제와 취사"}},
    {Origin::chapter10,
     {"鋪注條例", "", "铺注条例", "Posting rules", "鋪注条例", "포주(鋪注) 조례"}},
}};

namespace {

// Finds the place of an enum value in the engine's case list by linear search, which makes no
// assumption about the numeric values of the enumerators. Rule::c11Fishing, whose row is the
// fourth, gives 3. A value that is not in the list gives the number of cases, one past the last
// valid index, so a caller has to check the result against its table before using it.
template <class E>
std::size_t position(E value) noexcept
{
    // Bound by reference because the search and the subtraction below must work on iterators of
    // the same sequence.
    const auto& cases = CalendarCore::allCases<E>;
    return static_cast<std::size_t>(std::ranges::find(cases, value) - cases.begin());
}

// The lookups below use a case's position directly as a row index and never compare the row's own
// key. A row out of order would therefore show another rule's sentence without any error at run
// time, so this is checked while compiling. A new engine rule needs its row at the same place in
// ruleTexts, and the array size of 55 raised with it.
static_assert(CalendarCore::rowsFollowCases<&RuleText::rule>(ruleTexts));
// The same condition for the six origin rows: originLabel reads Origin::grading from index 4, so
// exchanging it with its neighbour would label grading steps as plain posting rules.
static_assert(CalendarCore::rowsFollowCases<&OriginLabel::origin>(originLabels));

// Decimal digits only; anything else, or a number too long to be a lunar day, reads as 0.
std::int64_t lunarDayNumber(std::string_view text) noexcept
{
    // Nine digits give at most 999,999,999, so the multiplication below cannot overflow the 64-bit
    // number. The limit is on length and not on value: "31" or "400" still passes and is returned
    // as it reads, with no check that such a lunar day exists.
    if (text.empty() || text.size() > 9)
        return 0;
    std::int64_t number = 0;
    for (const char c : text) {
        // A sign, a space or one byte of a Chinese numeral ends the whole parse with 0, even after
        // valid digits: "15a" gives 0 and not 15. The text "0" gives 0 as well, so the caller
        // cannot tell it from unreadable input.
        if (c < '0' || c > '9')
            return 0;
        // Shifts the digits read so far one decimal place and adds the new one: "15" goes from 0
        // to 1 and then to 1 * 10 + 5 = 15. Leading zeros disappear, so "05" gives 5.
        number = number * 10 + (c - '0');
    }
    return number;
}

// Gives the short phrase for what a rule did to a list, which effectLine sets into its sentence.
// The columns stand in the order used by ruleTexts, with the zh-HK one left empty where it reads
// as zh-Hant. The phrases are fragments without a full stop because the surrounding template
// supplies the rest of the sentence.
constexpr LocalizedText effectPhrase(CalendarCore::RuleTrace::Effect effect) noexcept
{
    using enum CalendarCore::RuleTrace::Effect;
    switch (effect) {
    case intoAuspicious: return {"注宜", "", "注宜", "added to the favourable list", "宜に記載", "길(宜)로 표기"};
    case outOfAuspicious:
        return {"撤出宜列", "", "撤出宜列", "removed from the favourable list", "宜の欄から外す", "길(宜) 목록에서 제외"};
    case intoInauspicious: return {"注忌", "", "注忌", "added to the unfavourable list", "忌に記載", "흉(忌)으로 표기"};
    // Leaves the switch for the return at the end, so that every path returns a value without a
    // default label. A compiler that warns about unhandled enumerators can then point here when an
    // effect is added; until it gets a case of its own, a new effect would read as a removal from
    // the unfavourable list.
    case outOfInauspicious: break;
    }
    return {"撤出忌列", "", "撤出忌列", "removed from the unfavourable list", "忌の欄から外す", "흉(忌) 목록에서 제외"};
}

// Belongs with the verdict allInauspiciousDay: it explains why an item has no posting of its own
// on a day whose rating already covers everything.
constexpr LocalizedText allInauspiciousNoteText{
    "今日等第為「諸事皆忌」，逐條用事不另注宜忌。", "", "今日等第为「诸事皆忌」，逐条用事不另注宜忌。",
    "Today's rating is “nothing is favourable”, so individual items are not posted.",
    "本日の等第は「諸事皆忌」のため、個々の項目には宜忌を記載しません。",
    "오늘의 등제는 「모든 일이 흉함(諸事皆忌)」이므로 개별 항목에는 의기(宜忌)를 따로 표기하지 않습니다."};

// For an item that rules did act on but that ended on neither list. It says outright that this is
// a result and not a gap in the data, and it points to the steps below, so it makes sense only
// where those steps are shown underneath. The Chinese, Japanese and Korean columns say the same
// about the position, so a change of layout affects all of them.
constexpr LocalizedText neitherNoteText{
    "今日有規則動過這一事項，但經今日評等與鋪注條例取捨後，兩邊都沒有注。這是條例的結果，不是資料缺漏；經過見下方推算過程。", "",
    "今日有规则动过这一事项，但经今日评等与铺注条例取舍后，两边都没有注。这是条例的结果，不是数据缺漏；经过见下方推算过程。",
    "Rules touched this item today, but after today's rating and the posting rules it ended up on neither list. That is "
    "the rules' outcome, not missing data; the steps are below.",
    "本日、この項目に作用した規則はありますが、本日の評価と鋪注条例による取捨の結果、宜にも忌にも記載されていません。これは条例による結果であり、データの欠落ではありません。経過は下の推算過程をご覧ください。",
    "오늘 이 항목에 작용한 규칙이 있지만, 오늘의 등급과 포주(鋪注) 조례에 따른 취사 결과 길(宜)에도 흉(忌)에도 표기되지 않았습니다. 이는 조례의 결과이며 데이터 누락이 아닙니다. 경과는 아래 산출 과정을 참고하십시오."};

// The counterpart of neitherNoteText for an item that no rule put on either list. The two must not
// be exchanged: this one denies any placement, while the other says that rules touched the item
// and the rating and posting rules then left it out.
constexpr LocalizedText notTodayNoteText{
    "今日沒有任何規則把這一事項送進宜列或忌列，它與今天的曆注無關。", "",
    "今日没有任何规则把这一事项送进宜列或忌列，它与今天的历注无关。",
    "No rule placed this item on either list today; it is not part of today's notes.",
    "本日、この項目を宜または忌の欄に入れた規則はなく、本日の暦注とは関係ありません。",
    "오늘 이 항목을 길(宜)이나 흉(忌) 목록에 넣은 규칙이 없으며, 오늘의 역주와는 관계가 없습니다."};

constexpr LocalizedText medicalDisclaimerText{
    "本條僅為民俗文化參考，不構成醫療建議。就醫請遵醫囑。", "", "本条仅为民俗文化参考，不构成医疗建议。就医请遵医嘱。",
    "Cultural reference only. This is not medical advice — follow your doctor's guidance.",
    "この項目は民俗文化の参考情報であり、医療上の助言ではありません。受診の際は医師の指示に従ってください。",
    "이 항목은 민속 문화 참고용이며 의료 조언이 아닙니다. 진료는 의사의 지시를 따르십시오."};

// The columns are deliberately not translations of one another. The Chinese and English ones speak
// of the English wording, the Japanese one of the Japanese wording and the Korean one of the
// Korean wording, so each reader is told about a rendering that concerns them. Making them uniform
// would change what the notice says.
constexpr LocalizedText editorialNoticeText{
    "英文為編輯性譯寫，非權威譯名。", "", "英文为编辑性译写，非权威译名。",
    "The English wording is an editorial rendering, not an authoritative translation.",
    "日本語の表記は編集上の訳であり、権威ある訳語ではありません。", "한국어 표기는 편집상의 번역이며 공식 번역어가 아닙니다."};

// The English heading is an open sentence that verdictLabelText completes: "Today this term is"
// followed by "listed as favourable". Rewording either side means reading all five verdicts
// against the heading again.
constexpr LocalizedText verdictHeadingText{"今日此詞條", "", "今日此词条", "Today this term is", "本日のこの項目",
                                           "오늘 이 항목"};

// Besides naming the source, every column states that the data has not been checked entry by entry
// against the original book. That is a statement of fact about the data, so if it changes, all the
// columns have to change together.
constexpr LocalizedText referenceLineText{
    "參照 欽定協紀辨方書（資料取自 cnlunar，未逐條對照原書）", "", "参照 钦定协纪辨方书（数据取自 cnlunar，未逐条对照原书）",
    "Reference: Xieji Bianfang Shu (data taken from cnlunar, not yet checked against the original)",
    "参照『欽定協紀辨方書』（データは cnlunar から取得、原書との一条ずつの照合は未実施）",
    "참조 『흠정협기변방서』(데이터는 cnlunar에서 가져왔으며 원서와 한 항목씩 대조하지 않음)"};

// Promises the reader that the steps appear in the order the rules run. The list shown under it
// must therefore keep the execution order; sorting or grouping the steps for display would make
// the sentence untrue.
constexpr LocalizedText stepsIntroText{
    "以下是本 App 推算這一事項的步驟，依實作的執行次序列出。", "", "以下是本 App 推算这一事项的步骤，依实现的执行次序列出。",
    "Each step below is one rule that actually moved this item, in the order the rules run.",
    "以下は本アプリがこの項目を推算した手順で、実装上の実行順に並べています。",
    "아래는 이 앱이 이 항목을 산출한 단계이며, 구현상의 실행 순서대로 나열했습니다."};

// Gives the wording of each verdict, phrased to follow verdictHeadingText. The verdicts neither
// and notToday stay apart here just as their notes do: the first means that the item is posted on
// neither side, the second that today's notes do not concern it.
constexpr LocalizedText verdictLabelText(AlmanacRuleChain::Verdict verdict) noexcept
{
    using enum AlmanacRuleChain::Verdict;
    switch (verdict) {
    case auspicious: return {"屬「宜」", "", "属「宜」", "listed as favourable", "「宜」に該当", "「길(宜)」에 해당"};
    case inauspicious: return {"屬「忌」", "", "属「忌」", "listed as unfavourable", "「忌」に該当", "「흉(忌)」에 해당"};
    case neither:
        return {"既不注宜，也不注忌", "", "既不注宜，也不注忌", "listed as neither favourable nor unfavourable",
                "宜にも忌にも記載なし", "길(宜)로도 흉(忌)으로도 표기하지 않음"};
    case notToday: return {"今日不涉及", "", "今日不涉及", "not part of today's notes", "本日は該当なし", "오늘은 해당 없음"};
    // Handled by the return after the switch, which keeps the function complete without a default
    // label. A verdict added later without a case would also get that wording, and so claim that
    // nothing is favourable today.
    case allInauspiciousDay: break;
    }
    return {"不另注（今日諸事皆忌）", "", "不另注（今日诸事皆忌）", "not posted separately — nothing is favourable today",
            "個別には記載なし（本日は諸事皆忌）", "따로 표기하지 않음(오늘은 모든 일이 흉(忌)함)"};
}

} // namespace

// Returns an owned string in both branches, so the result does not depend on the lifetime of the
// view passed in. The word is expected in traditional characters, since both the term lookup and
// the conversion start from that form.
std::string simplifiedWord(std::string_view word)
{
    // The vocabulary is asked first because a term carries its own recorded simplified wording,
    // which need not equal a character-by-character conversion. Reversing the order would let the
    // mechanical conversion override that wording.
    if (const auto term = CalendarCore::YongshiVocabulary::term(word))
        return std::string(term->zhHans);
    return ScriptConversion::simplified(word);
}

// Returns the sentence for a rule by using its position as the row index. The static_assert on
// ruleTexts is what makes that index mean the right rule. The view refers to constant table text,
// so a caller may keep it without copying.
std::string_view ruleText(CalendarCore::RuleTrace::Rule rule, Language language) noexcept
{
    const std::size_t index = position(rule);
    // A value outside the engine's case list gets an index equal to the number of cases, which is
    // also the number of rows, and so ends as an empty view instead of a read past the table.
    // Callers can take empty text as a sign that no sentence exists.
    return index < ruleTexts.size() ? ruleTexts[index].text(language) : std::string_view{};
}

// Works as ruleText does, on the table of rule families: Origin::chapter10 has position 5 and
// gives the last row, "Posting rules" in English. An unknown origin gives an empty view.
std::string_view originLabel(CalendarCore::RuleTrace::Origin origin, Language language) noexcept
{
    const std::size_t index = position(origin);
    return index < originLabels.size() ? originLabels[index].text(language) : std::string_view{};
}

// Turns the raw cause of a step into text for the reader, choosing the treatment by the kind of
// subject. Day pillars, officers and lunar days are set into a phrase of the language, moon phases
// and dispositions are looked up by key, and a spirit stands as its bare name. No value means that
// the cause is not to be shown, which effectLine accepts by using its wording without a cause.
std::optional<std::string> subjectLabel(const CalendarCore::RuleTrace::Subject& subject, bool hideSpiritNames,
                                        Language language)
{
    using Kind = CalendarCore::RuleTrace::Subject::Kind;
    const std::string& text = subject.text;
    switch (subject.kind) {
    case Kind::spirit:
        // Only spirits obey the flag. Returning no value, and not an empty or masked name, lets
        // the step itself still be shown, without saying which spirit caused it.
        if (hideSpiritNames)
            return std::nullopt;
        // Apart from zhHans, every language shows the spirit's name as the trace records it,
        // English, Japanese and Korean included, because there is no table of translated spirit
        // names here.
        return language == Language::zhHans ? simplifiedWord(text) : text;
    case Kind::dayPillar: return fillIn(dayPillarSubject(language), text);
    case Kind::officer: return fillIn(officerSubject(language), text);
    case Kind::lunarDay: {
        // The trace carries the day as decimal text, so it is parsed once and then written out
        // again for each language. From "15", English and Korean show 15 and Japanese shows 十五.
        // Text that is not a plain number becomes day 0 and is still passed on, so English would
        // show 0.
        const std::int64_t day = lunarDayNumber(text);
        const std::string dayName(CalendarCore::Almanac::lunarDayName(day));
        // Chinese names the lunar day, Japanese counts in Chinese numerals, English and Korean in digits.
        std::string shownDay;
        // There is no default label, so a language added to the enum without a case here would
        // leave shownDay empty and fill the phrase with nothing. The three Chinese variants share
        // one name, and only zhHans converts it.
        switch (language) {
        case Language::zhHant:
        case Language::zhHK: shownDay = dayName; break;
        case Language::zhHans: shownDay = ScriptConversion::simplified(dayName); break;
        case Language::ja: shownDay = chineseNumeral(day); break;
        case Language::en:
        case Language::ko: shownDay = std::to_string(day); break;
        }
        return fillIn(lunarDaySubject(language), shownDay);
    }
    case Kind::moonPhase: {
        // The lookup gives a null pointer when the phase has no entry. The recorded word is then
        // shown, simplified for zhHans, so a phase unknown to the table still names its cause,
        // though untranslated in English, Japanese and Korean.
        if (const KeyedText* found = keyedText(moonPhaseNames, text))
            return std::string(found->text(language));
        return language == Language::zhHans ? simplifiedWord(text) : text;
    }
    case Kind::disposition: {
        // Follows the same fallback as the moon phases: an entry in the table gives the translated
        // name, and a disposition without one appears in its recorded wording and is not dropped.
        if (const KeyedText* found = keyedText(dispositionNames, text))
            return std::string(found->text(language));
        return language == Language::zhHans ? simplifiedWord(text) : text;
    }
    }
    // Reached only by a kind that has no case above. It is treated like a hidden cause, so the
    // step is still described, only without its subject.
    return std::nullopt;
}

// Builds the sentence for one step. The word is inserted exactly as passed, with no change of
// script, so the caller has to supply it in the characters of the language, as it does the
// subject; only the effect phrase and the templates are chosen here.
std::string effectLine(std::string_view word, const std::optional<std::string>& subject,
                       CalendarCore::RuleTrace::Effect effect, std::int64_t wordCount, Language language)
{
    // effectPhrase returns its LocalizedText by value, so that object is gone after this
    // statement. The view stays usable only because it refers to the string literals; if
    // LocalizedText came to own its strings, this would have to become a copy.
    const std::string_view phrase = effectPhrase(effect)(language);
    // The count is mentioned only from two words on: a wordCount of 3 puts the word and "3" into
    // the template, while 1, 0 or a negative number leaves the bare word.
    const std::string shown =
        wordCount > 1 ? fillIn(wordOfSeveral(language), {word, std::to_string(wordCount)}) : std::string(word);
    // An empty subject counts as a missing one, since the template with a cause would otherwise
    // leave a hole in the sentence. The arguments are matched by number, which lets each language
    // order them as its grammar needs. Without a cause the numbers shift: the phrase is second
    // here but first in effectAlone, so the two templates cannot stand in for each other.
    if (subject && !subject->empty())
        return fillInNumbered(effectWithCause(language), {*subject, phrase, shown});
    return fillInNumbered(effectAlone(language), {phrase, shown});
}

// These accessors let other code read the texts while the constants stay private to this unit.
// They return views of constant data, so nothing is allocated and the result may be kept. Choosing
// the note that suits a verdict is left to the caller; nothing here links the two.
std::string_view allInauspiciousNote(Language language) noexcept { return allInauspiciousNoteText(language); }
std::string_view neitherNote(Language language) noexcept { return neitherNoteText(language); }
std::string_view notTodayNote(Language language) noexcept { return notTodayNoteText(language); }
std::string_view medicalDisclaimer(Language language) noexcept { return medicalDisclaimerText(language); }
std::string_view editorialNotice(Language language) noexcept { return editorialNoticeText(language); }
std::string_view verdictHeading(Language language) noexcept { return verdictHeadingText(language); }
std::string_view referenceLine(Language language) noexcept { return referenceLineText(language); }
std::string_view stepsIntro(Language language) noexcept { return stepsIntroText(language); }

std::string_view verdictLabel(AlmanacRuleChain::Verdict verdict, Language language) noexcept
{
    // As in effectLine, the view is taken from a temporary LocalizedText and outlives it only
    // because the text itself is in string literals.
    return verdictLabelText(verdict)(language);
}

// Puts the number into the language's step phrase in plain decimal digits and exactly as given:
// nothing is added to it, so a caller working from a zero-based index has to add one if the steps
// are to count from 1.
std::string stepLabel(std::int64_t number, Language language)
{
    return fillIn(stepNumber(language), std::to_string(number));
}

} // namespace VeltraneUI::RuleChainCopy
