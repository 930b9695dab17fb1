// The read-me the welcome page of the set-up wizard shows.
#include "ReadMeText.h"

const char kReadMeText[] =
    "【はじめに】\r\n"
    "\r\n"
    "  ========\r\n"
    "この度はTavrinをご利用いただきありがとうございます。\r\n"
    "Tavrinはフリーソフトウェアです。ご利用に際して料金のお支払いや手続きは一切必要ありません。\r\n"
    "TavrinがあなたのWindowsのデスクトップを少しでも快適にするお手伝いができれば幸いです。\r\n"
    "\r\n"
    "【このソフトウェアの概要】\r\n"
    "\r\n"
    "  ======================\r\n"
    "Tavrinはボタンを階層的に登録できるボタン・ランチャーです。\r\n"
    "本体はランチャーとしての機能だけを持ち、プラグイン・ボタンで機能を拡張できます。";
