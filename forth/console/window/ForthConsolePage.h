#pragma once
// Makes the Forth console a page of the IDE's Script Console, after the JavaScript page.
void registerForthConsolePage();
